// dino_shots: takes a screenshot of a panel that only taps reach, for
// docs/screenshots. It starts the game in the window like the game program,
// taps the panel's buttons through the engine's pointer input as a player
// would, and writes the window's PNG.
//
//   dino_shots shop|book|arena|versus|fight|test OUT.png [DATA_DIR] [WxH]
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "testkit/RosterSeed.h"

namespace {

// Taps the named objects one after another once the game scene runs.
void TapInTurn(eng::World& world, std::shared_ptr<std::vector<std::string>> names, double gap) {
  world.Post(
      [&world, names, gap] {
        if (names->empty()) return;
        eng::Node* n = world.activeScene() == content::kGameSceneIndex ? world.FindNode(names->front()) : nullptr;
        auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) {
          TapInTurn(world, names, 0.25);
          return;
        }
        const glm::vec2 p = rt->screenRect().center();
        world.input().FeedPointerDown(p);
        world.Post([&world, p] { world.input().FeedPointerUp(p); }, 0.1);
        names->erase(names->begin());
        TapInTurn(world, names, 1.0);
      },
      gap);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: dino_shots shop|book|arena|versus|fight|test OUT.png [DATA_DIR] [WxH]\n", stderr);
    return 2;
  }
  const std::string panel = argv[1];
  app::Options o;
  o.width = 540;
  o.height = 960;
  if (argc > 4 && std::sscanf(argv[4], "%dx%d", &o.width, &o.height) != 2) {
    std::fprintf(stderr, "dino_shots: the size '%s' is not WxH\n", argv[4]);
    return 2;
  }
  o.seed = 7;
  o.screenshot = argv[2];
  o.after = 16.0;
  o.seconds = 16.5;
  auto options = eng::World::Options::At(eng::ResolveDataFolder(argc > 3 ? argv[3] : ""));
  options.clock = eng::MakeSystemClock();
  options.seed = o.seed;
  eng::World world(std::move(options));
  world.SetScreenSize(o.width, o.height);

  auto taps = std::make_shared<std::vector<std::string>>();
  if (panel == "shop") {
    // A player with a few skins and coins tries a locked skin on.
    eng::Prefs::SetInt("Coin", 9000);
    for (const char* k : {"isGet0", "isGet2", "isGet5"}) eng::Prefs::SetInt(k, 1);
    *taps = {"SkinShopButton", "Skin3"};
  } else if (panel == "book") {
    // A player who has met a few kinds.
    for (int i = 0; i < 7; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "False", 1);
    for (int i = 0; i < 4; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "True", 1);
    *taps = {"MonsterMapButton"};
  } else if (panel == "arena" || panel == "versus" || panel == "fight") {
    // A player offered the arena, with a mixed roster: the arena board, the
    // versus screen mid-roulette, or the fight under way.
    eng::Prefs::SetInt("LevelTextString", 7);
    eng::Prefs::SetInt("Level ", 6);
    eng::Prefs::SetInt("AbValuePreKey", 1);
    eng::Prefs::SetInt("FirstArena", 1);
    eng::Prefs::SetInt("FirstTip", 1);
    for (const auto& [k, v] : testkit::RosterTexts("0,1,3,", "2.2.1.", "0,2,", "2.1.")) eng::Prefs::SetString(k, v);
    *taps = {"ArenaButton"};
    if (panel != "arena") taps->push_back("StartMatchingButton");
    o.after = panel == "arena" ? 14.5 : (panel == "versus" ? 15.9 : 24.2);
    o.seconds = o.after + 0.5;
  } else if (panel == "test") {
    // A tester's device: the store's tester flag shows the developer panel and the frame-rate overlay.
    eng::Prefs::SetInt("TestPlayer", 1);
    o.after = 12.0;
    o.seconds = 12.5;
  } else {
    std::fprintf(stderr, "unknown panel %s\n", panel.c_str());
    return 2;
  }
  eng::Prefs::Save();
  app::BootGame(world);
  TapInTurn(world, taps, 12.0);
  return app::RunWindow(world, o);
}
