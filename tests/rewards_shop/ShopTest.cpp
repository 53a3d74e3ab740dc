// The skin shop in the running game: the price, the coin unlock with one and
// with several candidates, the video unlock (closed early, never closed),
// trying a skin on, and the stored values it must survive.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/core/Prefs.h"
#include "engine/ui/RawImage.h"
#include "foundation/GameSettings.h"
#include "foundation/MCoin.h"
#include "rewards/ShopPages.h"
#include "rewards/Skin.h"
#include "rewards/SkinShop.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerPlayerMove.h"
#include "sdk/SdkSettings.h"
#include "tests/foundation/ShellTest.h"

namespace {

using eng::Node;

class ShopTest : public ShellTest {
 protected:
  SkinShop* shop() { return SkinShop::instance(); }
  ShopPages* pages() { return ShopPages::instance(); }
  Skin* SkinOf(int id) {
    Node* n = Find("Skin" + std::to_string(id));
    return n ? n->GetComponent<Skin>() : nullptr;
  }
  int WornModel() {
    PlayerMods* m = PlayerControl::RunnerPlayerMove::instance()->currentMod.get();
    return m ? m->id : -1;
  }
  bool Shown(const std::string& name) {
    Node* n = Find(name);
    return n && n->activeInHierarchy();
  }
  // The skin the shop shows as picked: the one card with its frame lit, or -1 when none or several are.
  int PickedCard() {
    int picked = -1, lit = 0;
    for (int id = 0; id < 8; ++id)
      if (Skin* s = SkinOf(id); s && s->selectedImg && s->selectedImg->activeInHierarchy()) {
        ++lit;
        picked = id;
      }
    return lit == 1 ? picked : -1;
  }
  // Common skins 0..7; `owned` lists those the store holds, and the coins.
  void Seed(std::vector<int> owned, int coins, int buyCount = 0) {
    beforeBoot = [owned, coins, buyCount](eng::World&) {
      for (int id : owned) eng::Prefs::SetInt("isGet" + std::to_string(id), 1);
      eng::Prefs::SetInt("Coin", coins);
      if (buyCount != 0) eng::Prefs::SetInt("buySkinCount", buyCount);
    };
  }
  void OpenShop() {
    Tap(Find("SkinShopButton"));
    world().RunSeconds(0.7);
  }
  std::string PriceText() { return pages()->buyMoneyText->text(); }
};

struct PriceCase {
  const char* name;
  int stored;  // "buySkinCount" before the launch
  const char* price;
};
class ShopPrice : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPrice, FollowsTheStoredCoinUnlocks) {
  Seed({0}, 0, GetParam().stored);
  LaunchToGame();
  OpenShop();
  EXPECT_EQ(PriceText(), GetParam().price);
  EXPECT_FALSE(pages()->moneyBuyButton->interactable) << "no coins";
}

// The price is 2000 times one more than the stored count, so 3 gives 8000. A negative count is
// taken as 0. For the huge count the product is about 4 x 10^12, far beyond an int, and the price
// stops at the largest int.
INSTANTIATE_TEST_SUITE_P(Counts, ShopPrice,
                         ::testing::Values(PriceCase{"First", 0, "2000"}, PriceCase{"Second", 1, "4000"},
                                           PriceCase{"Fourth", 3, "8000"},
                                           PriceCase{"Negative", -4, "2000"},
                                           PriceCase{"Huge", 2000000000, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, CoinUnlockOfTheLastCommonSkinGrantsItAtOnce) {
  // Of the common skins 0 to 7 just 7 is left, so there is nothing to draw and the grant happens
  // within the tap.
  Seed({0, 1, 2, 3, 4, 5, 6}, 10000);
  LaunchToGame();
  OpenShop();
  ASSERT_TRUE(Shown("MoneyBuyButton"));
  Tap(Find("MoneyBuyButton"));
  EXPECT_TRUE(SkinOf(7)->owned());
  EXPECT_EQ(eng::Prefs::GetInt("isGet7"), 1);
  EXPECT_EQ(MCoin::Coin(), 8000);
  EXPECT_EQ(WornModel(), 7) << "a new skin is worn at once";
  EXPECT_EQ(eng::Prefs::GetInt("PlayerModID"), 7);
  EXPECT_EQ(eng::Prefs::GetInt("buySkinCount"), 1);
  EXPECT_EQ(PriceText(), "4000");
  EXPECT_FALSE(pages()->isUSing);
  EXPECT_FALSE(Shown("MoneyBuyButton")) << "nothing is left to unlock on the page";
  EXPECT_FALSE(Shown("AdButton"));
  auto unlocks = Events("skin_unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["properties"]["skin_id"], "7");
  EXPECT_EQ(unlocks[0]["properties"]["skin_type"], "Normal");
  // The unlock event carries the price of the skin itself, while the 2000 really taken appears in
  // the resource_cost event below. The two numbers are independent.
  EXPECT_EQ(unlocks[0]["properties"]["coin_cost_amount"], 1000) << "the skin's price";
  auto costs = Events("resource_cost");
  ASSERT_FALSE(costs.empty());
  EXPECT_EQ(costs.back()["properties"]["change_reason"], "buySkin");
  // The detail is the skin's number followed directly by its name.
  EXPECT_EQ(costs.back()["properties"]["change_detail"], "7Diver");
  EXPECT_EQ(costs.back()["properties"]["resource_info"]["change_num"], -2000);
  const std::vector<std::string> design = DesignEvents();
  EXPECT_NE(std::find(design.begin(), design.end(), "Coin_Skin"), design.end());
}

TEST_F(ShopTest, CoinUnlockWithTwoCandidatesRunsTheRoulette) {
  Seed({0, 1, 2, 3, 4, 5}, 10000);
  LaunchToGame();
  OpenShop();
  int highlights = 0;
  pages()->OnSelectedSkin.Subscribe([&] { ++highlights; });
  Tap(Find("MoneyBuyButton"));
  EXPECT_TRUE(pages()->isUSing);
  EXPECT_FALSE(shop()->closeButton->interactable) << "the shop stays open while the roulette turns";
  // The coins are taken when the roulette starts, before it is known which skin it grants.
  EXPECT_EQ(MCoin::Coin(), 8000);
  world().RunSeconds(0.7);
  EXPECT_FALSE(pages()->isUSing);
  EXPECT_TRUE(shop()->closeButton->interactable);
  // 3 to 5 highlights, then the grant's own selection.
  EXPECT_GE(highlights, 4);
  EXPECT_LE(highlights, 6);
  const bool six = SkinOf(6)->owned(), seven = SkinOf(7)->owned();
  // Comparing the two flags for inequality rules out both an empty result and a double grant.
  EXPECT_NE(six, seven) << "exactly one of the two is granted";
  const int granted = six ? 6 : 7;
  EXPECT_TRUE(SkinOf(granted)->isSelected) << "the last highlighted skin is the one granted";
  EXPECT_EQ(WornModel(), granted);
  auto unlocks = Events("skin_unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["properties"]["coin_cost_amount"], 0) << "the roulette reports no coins";
}

// A kill while the roulette turns: the coins and the skin they bought are kept
// or lost together, even when another part of the game (the arena energy's
// refill, say) flushes the store meanwhile.
TEST_F(ShopTest, AKillDuringTheRouletteKeepsTheCoinsAndTheSkinTogether) {
  for (const bool otherFlush : {false, true}) {
    SCOPED_TRACE(otherFlush ? "with another flush meanwhile" : "alone");
    Seed({0, 1, 2, 3, 4, 5}, 10000);
    auto seed = beforeBoot;
    auto first = std::make_shared<bool>(true);
    beforeBoot = [seed, first](eng::World& w) {  // the relaunch finds what the game kept
      if (std::exchange(*first, false)) seed(w);
    };
    LaunchToGame();
    OpenShop();
    Tap(Find("MoneyBuyButton"));
    ASSERT_TRUE(pages()->isUSing);
    world().RunSeconds(0.15);
    ASSERT_TRUE(pages()->isUSing) << "the roulette still turns";
    if (otherFlush) eng::Prefs::Save();
    RelaunchAfterCrash();
    ASSERT_TRUE(RunToGame());
    const int owned = eng::Prefs::GetInt("isGet6", 0) + eng::Prefs::GetInt("isGet7", 0);
    EXPECT_EQ(MCoin::Coin(), owned == 1 ? 8000 : 10000) << owned << " of the two skins stored";
    EXPECT_LE(owned, 1);
  }
}

class ShopVideoTest : public ShopTest {
 protected:
  void Script(sdk::VideoOutcome outcome) {
    beforeBoot = [outcome](eng::World& w) {
      // Skins 0 to 6 are owned, so the video can unlock just number 7 and the result is certain.
      for (int id : {0, 1, 2, 3, 4, 5, 6}) eng::Prefs::SetInt("isGet" + std::to_string(id), 1);
      sdk::SdkSettings::Of(w).ads.shows = {sdk::VideoShow{outcome, 1.0, std::nullopt}};
    };
  }
};

TEST_F(ShopVideoTest, VideoClosedEarlyStillEndsTheUnlock) {
  Script(sdk::VideoOutcome::ClosedEarly);
  LaunchToGame();
  OpenShop();
  // The button becomes usable when a video has loaded, so a tap before that would start nothing.
  ASSERT_TRUE(world().RunUntil([&] { return pages()->AdButton->interactable; }, 5.0)) << "a video loads";
  Tap(Find("AdButton"));
  EXPECT_TRUE(pages()->isUSing);
  world().RunSeconds(1.5);
  EXPECT_FALSE(pages()->isUSing);
  EXPECT_TRUE(SkinOf(7)->owned()) << "the facade runs the reward when the video closes";
  EXPECT_EQ(Events("skin_unlock").size(), 1u);
  EXPECT_TRUE(shop()->closeButton->interactable);
}

TEST_F(ShopVideoTest, AVideoThatFailsToShowEndsTheUnlockAtOnce) {
  Script(sdk::VideoOutcome::FailToShow);
  LaunchToGame();
  OpenShop();
  ASSERT_TRUE(world().RunUntil([&] { return pages()->AdButton->interactable; }, 5.0));
  Tap(Find("AdButton"));
  world().RunSeconds(0.2);
  EXPECT_FALSE(pages()->isUSing) << "the mediation's failed show ends the unlock";
  EXPECT_FALSE(SkinOf(7)->owned());
  EXPECT_TRUE(shop()->closeButton->interactable);
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);
  EXPECT_FALSE(shop()->isUsing) << "the shop can be closed";
}

// A long video keeps the unlock, its page and the shop open until it closes,
// however long the wait for a video that never opens may be.
TEST_F(ShopVideoTest, ALongVideoLocksTheTabsAndTheCloseUntilItCloses) {
  beforeBoot = [](eng::World& w) {
    for (int id : {0, 1, 2, 3, 4, 5, 6}) eng::Prefs::SetInt("isGet" + std::to_string(id), 1);
    sdk::SdkSettings::Of(w).ads.shows = {
        sdk::VideoShow{sdk::VideoOutcome::Complete, ShopPages::kVideoTimeoutSeconds + 3.0, std::nullopt}};
  };
  LaunchToGame();
  OpenShop();
  ASSERT_TRUE(world().RunUntil([&] { return pages()->AdButton->interactable; }, 5.0));
  Tap(Find("AdButton"));
  world().RunSeconds(ShopPages::kVideoTimeoutSeconds + 1.0);
  EXPECT_TRUE(pages()->isUSing) << "the video plays on";
  EXPECT_FALSE(shop()->closeButton->interactable);
  Tap(Find("RareButton"));
  EXPECT_EQ(pages()->currentPageIndex, 0) << "the unlock keeps its page";
  world().RunSeconds(3.0);
  EXPECT_FALSE(pages()->isUSing);
  EXPECT_TRUE(SkinOf(7)->owned()) << "the watched video pays";
  EXPECT_TRUE(shop()->closeButton->interactable);
}

TEST_F(ShopTest, TryOnShowsTheModelButCloseAndRelaunchKeepTheOwnedOne) {
  Seed({0}, 0);
  beforeBoot = [inner = beforeBoot](eng::World& w) {
    inner(w);
    eng::Prefs::SetInt("PlayerModID", 0);
  };
  LaunchToGame();
  OpenShop();
  ASSERT_EQ(PickedCard(), 0) << "the shop opens on the worn skin";
  Tap(Find("Skin3"));
  EXPECT_EQ(WornModel(), 3) << "the hero tries the skin on";
  EXPECT_EQ(PickedCard(), 3) << "the shop shows the card tried on as picked";
  EXPECT_TRUE(SkinOf(3)->lockButtonImg->activeSelf());
  EXPECT_EQ(eng::Prefs::GetInt("PlayerModID"), 0) << "a skin not owned is never stored as the choice";
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);
  EXPECT_EQ(WornModel(), 0);
  EXPECT_EQ(shop()->targetMod()->id, 0);
  OpenShop();
  EXPECT_EQ(PickedCard(), 0) << "the shop opens on the owned skin again";
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);

  // Killed during a try-on: the next launch wears the owned model.
  OpenShop();
  Tap(Find("Skin3"));
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(shop()->targetMod()->id, 0);
  EXPECT_EQ(WornModel(), 0);
}

TEST_F(ShopTest, AnOwnedSkinClickedIsWornAndStored) {
  Seed({0, 2}, 0);
  LaunchToGame();
  OpenShop();
  Tap(Find("Skin2"));
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);
  EXPECT_EQ(WornModel(), 2);
  EXPECT_EQ(eng::Prefs::GetInt("PlayerModID"), 2);
  // A second launch shows that the choice comes from the store and not from memory.
  Relaunch();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(shop()->targetMod()->id, 2);
}

TEST_F(ShopTest, ASkinWonElsewhereIsWornAtOnce) {
  Seed({0}, 0);
  LaunchToGame();
  SkinOf(9)->GetSkin(false, false);  // as an egg or the wheel grants it
  // Granting and reporting are separate calls. The check for a single event below makes sure that
  // the pair reports once.
  SkinOf(9)->ThinkingSetData(true);
  EXPECT_EQ(WornModel(), 9);
  EXPECT_EQ(eng::Prefs::GetInt("PlayerModID"), 9);
  auto unlocks = Events("skin_unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["properties"]["skin_type"], "Rare");
  EXPECT_EQ(unlocks[0]["properties"]["coin_cost_amount"], 2500);
}

TEST_F(ShopTest, BuyButtonsOnlyOnTheCommonPageWhileItHasASkinLeft) {
  Seed({0}, 10000);
  LaunchToGame();
  OpenShop();
  EXPECT_TRUE(Shown("MoneyBuyButton"));
  Tap(Find("RareButton"));
  // The pages are numbered in tab order from 0, with the common page first.
  EXPECT_EQ(pages()->currentPageIndex, 1);
  EXPECT_FALSE(Shown("MoneyBuyButton"));
  EXPECT_FALSE(Shown("AdButton"));
  Tap(Find("EpicButton"));
  EXPECT_FALSE(Shown("MoneyBuyButton"));
  EXPECT_TRUE(SkinOf(14)->owned()) << "epic skins are owned from the start";
  Tap(Find("CommonButton"));
  EXPECT_TRUE(Shown("MoneyBuyButton"));
}

TEST_F(ShopTest, APageWithNothingLeftTakesNoCoins) {
  Seed({0, 1, 2, 3, 4, 5, 6, 7}, 10000);
  LaunchToGame();
  OpenShop();
  EXPECT_FALSE(Shown("MoneyBuyButton"));
  // The button is hidden, so the handler is called directly. It has to check for a candidate
  // before it takes coins or raises the count, as the count sets the next price.
  pages()->OnMoneyBuy();  // even asked directly
  EXPECT_EQ(MCoin::Coin(), 10000);
  EXPECT_FALSE(pages()->isUSing);
  EXPECT_EQ(eng::Prefs::GetInt("buySkinCount"), 0);
}

TEST_F(ShopTest, WearingAModelNotOwnedYetStillClosesSafely) {
  // Only the first skin owned and the stored model not owned: opening selects nothing.
  beforeBoot = [](eng::World&) {
    eng::Prefs::SetInt("isGet0", 1);
    eng::Prefs::SetInt("PlayerModID", 3);
  };
  LaunchToGame();
  // Leaves the shop without any selection, a state in which opening, trying on and closing must
  // not rely on a selected skin.
  pages()->ResetSkin();  // nothing selected at all
  OpenShop();
  EXPECT_EQ(pages()->selectedSkin.get(), nullptr);
  Tap(Find("Skin5"));
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);
  EXPECT_FALSE(shop()->isUsing);
  EXPECT_EQ(WornModel(), 3) << "the model worn at opening comes back";
}

TEST_F(ShopTest, OpeningIsRefusedWhilePausedOrWhileAnotherPanelIsOpen) {
  LaunchToGame();
  GameSettings::instance()->isPause = true;
  Tap(Find("SkinShopButton"));
  EXPECT_FALSE(shop()->isUsing);
  GameSettings::instance()->isPause = false;
  Tap(Find("MonsterMapButton"));
  world().RunSeconds(0.6);
  // Calls the shop directly, because the open book covers its button. The refusal therefore comes
  // from the shop and not from a tap that missed.
  shop()->Show();  // the book covers the home screen
  EXPECT_FALSE(shop()->isUsing);
  Tap(Find("BookCloseButton"));
  world().RunSeconds(0.6);
  // After both refusals the shop opens normally, so neither has left anything locked.
  OpenShop();
  EXPECT_TRUE(shop()->isUsing);
  EXPECT_FALSE(shop()->redPoint->activeSelf());
}

}  // namespace

namespace {

// What the shop's stage shows: the runner's hero seen through its UI camera,
// the model worn or tried on standing in the middle of that camera's view.
TEST_F(ShopTest, TheStageShowsTheHeroInTheModelTriedOn) {
  Seed({0}, 0);
  LaunchToGame();
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  ASSERT_FALSE(Shown("HeroView")) << "nothing on the stage while the shop is shut";
  OpenShop();
  ASSERT_TRUE(Shown("HeroView")) << "the stage shows no hero";
  eng::Camera* cam = hero->playerUICam.get();
  ASSERT_NE(cam, nullptr) << "the hero has no camera for the stage";
  EXPECT_TRUE(cam->node()->activeInHierarchy());
  auto* view = Find("HeroView")->GetComponent<eng::RawImage>();
  ASSERT_NE(view, nullptr);
  const eng::Node* stage = Find("ModelStage");
  EXPECT_TRUE(view->node()->IsChildOf(stage));
  for (int id : {0, 3}) {
    if (id != 0) Tap(Find("Skin" + std::to_string(id)));
    world().RunSeconds(0.2);
    PlayerMods* mod = hero->currentMod.get();
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->id, id);
    EXPECT_TRUE(mod->node()->activeInHierarchy());
    // The model stands in the middle of the camera's view, in front of it.
    const glm::vec3 p = cam->WorldToViewportPoint(mod->node()->position() + eng::Vec3(0.0f, 0.9f, 0.0f));
    EXPECT_GT(p.z, 0.0f) << "model " << id << " is behind the stage's camera";
    EXPECT_NEAR(p.x, 0.5f, 0.15f) << "model " << id;
    EXPECT_NEAR(p.y, 0.5f, 0.25f) << "model " << id;
  }
  Tap(Find("ShopCloseButton"));
  world().RunSeconds(0.8);
  EXPECT_FALSE(Shown("HeroView"));
  EXPECT_FALSE(cam->node()->activeInHierarchy()) << "the stage's camera stops with the shop";
}

}  // namespace
