// The real game scene for the lucky-box and wheel tests: the boxes, the eggs
// and the wheel, found by their objects; taps on them; shop pages of skins
// made on the shop's object, as the shop's scene would hold them; a scripted
// video outcome.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Page.h"
#include "rewards/ShopPages.h"
#include "rewards/Skin.h"
#include "rewards/Spin.h"
#include "tests/foundation/ShellTest.h"

class LuckyTest : public ShellTest {
 protected:
  // The game scene with `keys` stored and the given level index and displayed level.
  eng::World& LaunchWith(int keys, int levelIndex = 4, int displayed = 5) {
    // Seeds the store of the first launch only; later launches find what the game kept.
    auto first = std::make_shared<bool>(true);
    beforeBoot = [=, this](eng::World& w) {
      if (!*first) return;
      *first = false;
      w.prefs().SetInt("KeysCount", keys);
      w.prefs().SetInt("Level ", levelIndex);
      w.prefs().SetInt("LevelTextString", displayed);
      if (extraSetup) extraSetup(w);
    };
    return LaunchToGame();
  }
  std::function<void(eng::World&)> extraSetup;

  LuckyBoxManager* Boxes() { return LuckyBoxManager::instance(); }
  Spin* Wheel() { return Spin::Instance(); }
  LuckyBox* Egg(int i) { return Boxes()->allLuckyBoxes[static_cast<size_t>(i)].get(); }
  int EggCount() { return static_cast<int>(Boxes()->allLuckyBoxes.size()); }

  // The result panel's hand-over, then the fade-in.
  void OpenScreen() {
    Boxes()->Show();
    world().RunSeconds(0.7);
  }
  // A tap on egg i, then the breaking animation and the reveal run out.
  void OpenEgg(int i, double after = 1.4) {
    Tap(Egg(i)->node());
    world().RunSeconds(after);
  }
  bool Shown(const eng::Button* b) { return b && b->node()->activeInHierarchy(); }
  bool Shown(const eng::Node* n) { return n && n->activeInHierarchy(); }

  // Pages 0 (common), 1 (rare) and 2 (epic) of the shop with that many skins
  // not owned yet; ids from 100 up, each showing a catalogue picture.
  void MakeShopPages(int common, int rare) {
    ShopPages* shop = ShopPages::instance();
    shop->allPages.clear();
    int id = 100;
    const char* names[3] = {"Skins", "Skins2", "Skins3"};
    const int counts[3] = {common, rare, 0};
    for (int p = 0; p < 3; ++p) {
      eng::Node* pageNode = shop->node()->CreateChild(names[p]);
      auto* page = pageNode->AddComponent<Page>();
      for (int i = 0; i < counts[p]; ++i) {
        auto* s = pageNode->CreateChild("Skin" + std::to_string(id))->AddComponent<Skin>();
        s->skin = std::make_shared<SO_Skin>();
        s->skin->id = id++;
        // A picture the game draws: one of the catalogue's, a different one per skin.
        s->skin->photo = "skins/Skin" + std::to_string((s->skin->id - 100) % 18);
        page->allSkins.push_back(s);
      }
      shop->allPages.push_back(page);
    }
  }
  std::vector<Skin*> SkinsOfPage(int p) {
    std::vector<Skin*> out;
    for (auto& s : ShopPages::instance()->allPages[static_cast<size_t>(p)]->allSkins) out.push_back(s.get());
    return out;
  }

  // Every video shown from now on ends this way (complete: rewarded, then closed).
  static void ScriptVideos(eng::World& w, sdk::VideoOutcome outcome) { sdk::SdkSettings::Of(w).ads.video.outcome = outcome; }

  // The coin balance.
  static int Coins() { return eng::Prefs::GetInt("Coin", 0); }
};
