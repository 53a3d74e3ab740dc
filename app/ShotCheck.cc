#include "app/ShotCheck.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "testkit/ScreenCheck.h"

namespace app::shot {

int RunWindowChecked(eng::World& world, const Options& options) {
  const char* on = std::getenv("DINO_SCREEN_CHECK");
  if (!on || std::string(on) != "1") return RunWindow(world, options);
  auto check = std::make_unique<testkit::ScreenCheck>(world);
  return RunWindow(world, options, nullptr, [&] { return check->Failures("the screenshot " + options.screenshot); });
}

}  // namespace app::shot
