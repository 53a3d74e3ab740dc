// Screenshot program of the reward panels: the game in its window, driven to
// a scene by taps, as a player would get there, then shot by the front end's
// --screenshot. Not part of the game.
//   shot_rewards lucky|wheel --size 540x960 --data-dir DIR --screenshot F --after S --seconds T
//   lucky: three keys, the lucky-box screen, two eggs opened.
//   wheel: the wheel opened from its home button, the free spin started.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Spin.h"

namespace {

// Steps of a scenario, each at real seconds after the start (the game scene is up by 10 s).
struct Step {
  double at;
  std::string what;
};

class ShotDriver : public eng::Component {
 public:
  std::vector<Step> steps;
  void Update() override {
    eng::World& w = world();
    // Steps run at real seconds since the start, once the game scene is up.
    if (w.activeScene() != content::kGameSceneIndex) return;
    const double t = w.time().realtimeSinceStartup;
    while (next_ < steps.size() && t >= steps[next_].at) Run(steps[next_++].what);
    if (pendingUp_) {
      w.input().FeedPointerUp(upAt_);
      pendingUp_ = false;
    }
  }
  const char* TypeName() const override { return "ShotDriver"; }

 private:
  void Tap(const std::string& name) {
    eng::Node* n = world().FindNode(name);
    auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) {
      std::fprintf(stderr, "no %s to tap\n", name.c_str());
      return;
    }
    upAt_ = rt->screenRect().center();
    world().input().FeedPointerDown(upAt_);
    pendingUp_ = true;
  }
  void Run(const std::string& what) {
    if (what == "keys") LuckyBoxManager::instance()->AddKey(LuckyBoxManager::kMaxKeys);
    else if (what == "open") LuckyBoxManager::instance()->Show();
    else Tap(what);
  }
  size_t next_ = 0;
  bool pendingUp_ = false;
  glm::vec2 upAt_{0.0f};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: shot_rewards lucky|wheel [game options]\n", stderr);
    return 2;
  }
  const std::string scenario = argv[1];
  app::Options o = app::ParseOptions(argc - 1, argv + 1);
  if (!o.error.empty()) {
    std::fprintf(stderr, "%s\n", o.error.c_str());
    return 2;
  }
  auto options = eng::World::Options::At(eng::ResolveDataFolder(o.dataDir));
  options.clock = eng::MakeSystemClock();
  options.seed = o.seed ? o.seed : 7;
  eng::World world(std::move(options));
  world.SetScreenSize(o.width, o.height);
  // A player a few levels in, so the prizes are not the first level's.
  if (!world.prefs().HasKey("Level ")) {
    world.prefs().SetInt("Level ", 4);
    world.prefs().SetInt("LevelTextString", 5);
  }
  app::BootGame(world);

  eng::Node* driverNode = world.CreateNode("ShotDriver");
  world.KeepAlive(driverNode);
  auto* driver = driverNode->AddComponent<ShotDriver>();
  if (scenario == "lucky")
    driver->steps = {{10.0, "keys"}, {10.2, "open"}, {11.2, "Egg1"}, {12.4, "Egg3"}};
  else
    driver->steps = {{10.0, "WheelButton"}, {11.0, "FreeSpinButton"}};
  return app::shot::RunWindowChecked(world, o);
}
