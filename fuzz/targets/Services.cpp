// What the services hand the game: the SDK settings file, the remote A/B value,
// the attribution text, the event analytics' state file.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Prefs.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"
#include "foundation/StringContainer.h"
#include "sdk/EventAnalytics.h"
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

// The input is the state file found at launch; the service then does what a
// launch of the game does with it (the install event, a first-only event, the
// login properties), and the next launch must read back what this one wrote.
int AnalyticsState(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  eng::World& world = QuietWorld();
  const fs::path file = fs::path(world.dataFolder()) / sdk::EventAnalytics::kStateFileName;
  fs::path damaged = file;
  damaged += ".damaged";
  std::error_code ec;
  fs::remove(damaged, ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string id;
  nlohmann::ordered_json user;
  {
    sdk::EventAnalytics launch(world);
    launch.Start({"fuzz", "http://localhost"});
    launch.EnableAutoTrack(sdk::kAutoTrackInstall);
    launch.TrackFirst("first_open");
    launch.UserSetOnce(sdk::Properties{{"device_id", std::string("fuzz")}});
    launch.UserAdd(sdk::Properties{{"total_login_day", int32_t{1}}});
    launch.UserAppend(sdk::Properties{{"monster_unlock", sdk::TextList{"3"}}});
    id = launch.DistinctId();
    user = launch.userProperties();
  }  // the state is written as the service goes away
  fs::remove(damaged, ec);
  {
    sdk::EventAnalytics next(world);
    if (fs::exists(damaged, ec) || next.DistinctId() != id || next.userProperties() != user) __builtin_trap();
  }
  fs::remove(file, ec);
  return 0;
}

}  // namespace fuzz
