// What the services hand the game: the SDK settings file, the remote A/B value,
// the attribution text.
#include <string>

#include "engine/Prefs.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"
#include "foundation/StringContainer.h"
#include "sdk/SdkSettings.h"
#include "services/GAInitializer.h"

namespace fuzz {

int SdkSettingsFile(const uint8_t* data, size_t size) {
  eng::World& world = QuietWorld();
  sdk::SdkSettings settings(world);
  settings.Apply(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  // A second document over the first, as a test script does after the file.
  settings.Apply(R"({"ads":{}})", "fuzz again");
  return 0;
}

int RemoteValue(const uint8_t* data, size_t size) {
  QuietWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto group = GAInitializer::ParseGroup(text)) {
    // A group that reads must read the same from its own decimal form.
    auto again = GAInitializer::ParseGroup(std::to_string(*group));
    if (!again || *again != *group) __builtin_trap();
  }
  return 0;
}

int AttributionText(const uint8_t* data, size_t size) {
  QuietWorld();
  GAInitializer::DataRecord(std::string(reinterpret_cast<const char*>(data), size));
  ForgetKey(Vorn::StringContainer::Source);
  return 0;
}

}  // namespace fuzz
