// The lucky-box screen: opening, the eggs and what each grants, the video
// refill, the way on when it closes, and the button states that must always
// leave the player a way out.
#include <string>

#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "merge/BuyDinosaur.h"
#include "rewards/DinosaurReward.h"
#include "rewards/KindPhoto.h"
#include "rewards/WinPanel.h"
#include "tests/rewards_lucky/LuckyTest.h"

using namespace eng;
using RewardType = LuckyBox::RewardType;

namespace {

class LuckyScreen : public LuckyTest {
 protected:
  // What egg i shows: the reward object that has popped in, or -1.
  static int Revealed(LuckyBox* b) {
    if (b->moneyReward->localScale().x > 0.99f) return static_cast<int>(RewardType::Money);
    if (b->skinReward->localScale().x > 0.99f) return static_cast<int>(RewardType::Skin);
    if (b->dinosaurReward->localScale().x > 0.99f) return static_cast<int>(RewardType::Dinosaur);
    return -1;
  }
  static int MoneyShown(LuckyBox* b) {
    std::string t = b->moneyCountText->text();
    std::erase(t, ',');
    return std::stoi(t);
  }
  // Flying dinosaurs waiting in the stash.
  static int Stashed() {
    auto j = nlohmann::json::parse(Prefs::GetString("rangeRewardsDictKey", "{}"), nullptr, false);
    int n = 0;
    if (j.is_object() && j.contains("values"))
      for (auto& v : j["values"]) n += v.get<int>();
    return n;
  }
  // The keys ran out with eggs left: the video button appears and refills them.
  void RefillByVideo() {
    // 0.5 s after the last key, or once the buy panel is down after a dinosaur egg.
    ASSERT_TRUE(world().RunUntil([&] { return Shown(Boxes()->AdButton.get()); }, 5.0));
    ASSERT_TRUE(Boxes()->AdButton->interactable);
    Tap(Boxes()->AdButton->node());
    world().RunSeconds(1.5);
    ASSERT_EQ(Boxes()->keysCount, 3);
  }
  // The coin reports of the eggs.
  std::vector<nlohmann::ordered_json> EggCoinReports() {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : Events("resource_get"))
      if (e["properties"].value("change_reason", "") == "luckyBox") out.push_back(e);
    return out;
  }
};

struct BestCase {
  const char* name;
  // Unowned skins on pages 0 and 1. With 3 and 2 the rare page wins, with 2 and 0 the common one,
  // and with 0 and 0 there is no skin to picture.
  int common, rare;
  int page;  // the page the best reward comes from; -1: none
};

class BestReward : public LuckyScreen, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestReward, IsARareSkinFirstThenACommonOneThenCoins) {
  LaunchWith(3);
  MakeShopPages(GetParam().common, GetParam().rare);
  OpenScreen();
  LuckyBoxManager* m = Boxes();
  EXPECT_EQ(m->group->alpha, 1.0f);
  EXPECT_TRUE(m->group->blocksRaycasts);
  EXPECT_EQ(m->GetLeftBoxCount(), EggCount());
  for (eng::Button* b : {m->AdButton.get(), m->normalButton.get(), m->continueButton.get()}) EXPECT_FALSE(Shown(b));
  const std::vector<std::string> design = DesignEvents();
  EXPECT_NE(std::find(design.begin(), design.end(), "OpenLuckyBox"), design.end());
  ASSERT_EQ(Events("speical_event").size(), 1u);
  EXPECT_EQ(Events("speical_event")[0]["properties"].value("speical_event_id", ""), "LuckyBox");
  if (GetParam().page < 0) {
    EXPECT_FALSE(m->bestReward);
    EXPECT_TRUE(Shown(m->moneyRewardPhoto.get()));
    EXPECT_FALSE(Shown(m->bestRewardPhoto->node()));
    return;
  }
  for (int i = 0; i < 20; ++i) {
    Skin* s = m->RandomBestReward();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->node()->parent()->name(), GetParam().page == 1 ? "Skins2" : "Skins");
  }
  ASSERT_TRUE(m->bestReward);
  EXPECT_FALSE(m->bestReward->skin->isGet) << "the choice does not grant the skin";
  EXPECT_TRUE(Shown(m->bestRewardPhoto->node()));
  EXPECT_EQ(m->bestRewardPhoto->sprite(), m->bestReward->skin->photo);
  EXPECT_NE(KindPhoto::Find(m->bestRewardPhoto->sprite()), nullptr) << "a picture the game draws";
  EXPECT_FALSE(Shown(m->moneyRewardPhoto.get()));
}

INSTANTIATE_TEST_SUITE_P(LuckyScreen, BestReward,
                         ::testing::Values(BestCase{"rare_and_common_left", 3, 2, 1},
                                           BestCase{"only_common_left", 2, 0, 0}, BestCase{"every_skin_owned", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyScreen, EveryEggGrantsWhatItRevealsAndEachKindComesUp) {
  LaunchWith(3);
  MakeShopPages(1, 2);
  // Indexed by the number of the RewardType: coins, skin, dinosaur.
  bool seen[3] = {false, false, false};
  // What the eggs hold is random, so the screen is opened up to six times, stopping early once all
  // three kinds have come up.
  for (int opening = 0; opening < 6 && !(seen[0] && seen[1] && seen[2]); ++opening) {
    if (opening > 0) {
      // The six eggs of the last opening used up the 3 starting keys and the 3 from the video, so
      // the count starts again from 0.
      Boxes()->AddKey(3);  // three more key boxes broken on the next run
      world().RunSeconds(2.0);
    }
    OpenScreen();
    // Kept from the opening, to be compared with the skin the last egg grants.
    Skin* pictured = Boxes()->bestReward.get();
    // Out of screen order: the sixth egg opened is the last one wherever it sits.
    const int order[6] = {2, 5, 0, 4, 1, 3};
    for (int i = 0; i < EggCount(); ++i) {
      if (i == 3) RefillByVideo();
      // Read after the refill and just before the tap, so that any difference afterwards comes
      // from this egg alone.
      const int coins = Coins(), stash = Stashed();
      OpenEgg(order[i], 2.4);
      LuckyBox* egg = Egg(order[i]);
      ASSERT_TRUE(egg->isOpen);
      const int kind = Revealed(egg);
      ASSERT_GE(kind, 0) << "egg " << i << " shows its reward";
      seen[kind] = true;
      // Last means last opened, not last in position: order[5] is 3, so Egg(3) must carry the flag
      // although Egg(4) and Egg(5) come after it in the list.
      EXPECT_EQ(egg->isTheLastOne, i == EggCount() - 1);
      switch (static_cast<RewardType>(kind)) {
        case RewardType::Money: EXPECT_EQ(Coins(), coins + MoneyShown(egg)); break;
        case RewardType::Dinosaur:
          EXPECT_NE(i, EggCount() - 1) << "the last egg never gives a dinosaur";
          EXPECT_EQ(Stashed(), stash + 1);
          EXPECT_TRUE(egg->goldLight->activeSelf());
          break;
        case RewardType::Skin:
          // Only the last egg may grant a skin. These two are ASSERTs because pictured is null
          // when no unowned skin was left at the opening, and it is dereferenced below.
          ASSERT_EQ(i, EggCount() - 1);
          ASSERT_NE(pictured, nullptr);
          EXPECT_TRUE(pictured->skin->isGet) << "the skin pictured at the opening is the one granted";
          // Ownership must be in the store as well as in memory, under a key such as "isGet101"
          // for the first rare skin made here.
          EXPECT_EQ(Prefs::GetInt("isGet" + std::to_string(pictured->skin->id), 0), 1);
          break;
      }
      // A record without a type reads as -1, which cannot equal kind, already known to be 0 or
      // more.
      auto stored = nlohmann::json::parse(Prefs::GetString(egg->boxKey(), "{}"), nullptr, false);
      EXPECT_EQ(stored.value("type", -1), kind) << "the record is stored under " << egg->boxKey();
    }
    EXPECT_TRUE(Shown(Boxes()->continueButton.get()));
    EXPECT_FALSE(Shown(Boxes()->AdButton.get())) << "no refill with no egg left";
    EXPECT_FALSE(Shown(Boxes()->normalButton.get()));
    Tap(Boxes()->continueButton->node());
    world().RunSeconds(1.6);
  }
  EXPECT_TRUE(seen[0]) << "coins";
  EXPECT_TRUE(seen[1]) << "a skin";
  EXPECT_TRUE(seen[2]) << "a dinosaur";
}

struct CoinCase {
  const char* name;
  int levelIndex;
  // At level index 4 the ordinary bounds are 10 and 30 per level, the last egg's 50 and 150. At
  // index 0 all of them are 0.
  int ordinaryMin, ordinaryMax, lastMin, lastMax;  // [min, max)
};

class EggCoins : public LuckyScreen, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(EggCoins, AreScaledByTheLevelIndex) {
  const CoinCase c = GetParam();
  LaunchWith(3, c.levelIndex, c.levelIndex + 1);
  OpenScreen();
  const int before = Coins();
  int paid = 0, coinEggs = 0;
  for (int i = 0; i < EggCount(); ++i) {
    if (i == 3) RefillByVideo();
    OpenEgg(i, 2.4);
    // Eggs with another reward are left out of the sum, so the balance check at the end also shows
    // that they paid no coins.
    if (Revealed(Egg(i)) != static_cast<int>(RewardType::Money)) continue;
    const int shown = MoneyShown(Egg(i));
    const bool last = i == EggCount() - 1;
    const int min = last ? c.lastMin : c.ordinaryMin, max = last ? c.lastMax : c.ordinaryMax;
    EXPECT_GE(shown, min);
    // A range of [0, 0) has no values, so the strict upper check would fail for a correct 0.
    if (max == min)
      EXPECT_EQ(shown, min) << "equal bounds give that bound";
    else
      EXPECT_LT(shown, max);
    paid += shown;
    coinEggs += shown > 0;
  }
  EXPECT_EQ(Coins(), before + paid);
  EXPECT_EQ(static_cast<int>(EggCoinReports().size()), coinEggs) << "a 0-coin egg reports nothing";
}

INSTANTIATE_TEST_SUITE_P(LuckyScreen, EggCoins,
                         ::testing::Values(CoinCase{"first_level_pays_nothing", 0, 0, 0, 0, 0},
                                           CoinCase{"level_index_4", 4, 40, 120, 200, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VideoCase {
  const char* name;
  bool loads;
};

class KeyRefill : public LuckyScreen, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(KeyRefill, TheVideoButtonFollowsAvailabilityAndRefillsToThree) {
  extraSetup = [](World& w) {
    // Set before the game boots, so that no video is loaded by the time the screen opens.
    if (!GetParam().loads) sdk::SdkSettings::Of(w).ads.load.fill = false;
  };
  LaunchWith(3);
  OpenScreen();
  for (int i = 0; i < 3; ++i) OpenEgg(i);
  LuckyBoxManager* m = Boxes();
  ASSERT_TRUE(world().RunUntil([&] { return Shown(m->normalButton.get()); }, 5.0));
  EXPECT_TRUE(Shown(m->AdButton.get()));
  EXPECT_TRUE(Shown(m->normalButton.get()));
  EXPECT_FALSE(Shown(m->continueButton.get()));
  EXPECT_EQ(m->AdButton->interactable, GetParam().loads);
  // Without a video the button stays in view but a tap on it changes nothing. normalButton,
  // checked above, is then the way out.
  if (!GetParam().loads) {
    Tap(m->AdButton->node());
    world().RunSeconds(1.5);
    EXPECT_EQ(m->keysCount, 0);
    return;
  }
  Tap(m->AdButton->node());
  world().RunSeconds(1.5);
  EXPECT_EQ(m->keysCount, 3);
  EXPECT_FALSE(Shown(m->AdButton.get()));
  EXPECT_FALSE(Shown(m->normalButton.get()));
  // Keeps the loop from passing when no "GetAxe" report was sent. The -1 defaults below make a
  // missing number fail too.
  bool reported = false;
  for (auto& e : Events("resource_get")) {
    if (e["properties"].value("change_reason", "") != "GetAxe") continue;
    auto info = e["properties"]["resource_info"];
    EXPECT_EQ(info.value("change_num", -1), 1);
    EXPECT_EQ(info.value("after_num", -1), 3);
    reported = true;
  }
  EXPECT_TRUE(reported);
}

INSTANTIATE_TEST_SUITE_P(LuckyScreen, KeyRefill,
                         ::testing::Values(VideoCase{"video_ready", true}, VideoCase{"no_video", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  bool offerDue;
};

class ClosingTheScreen : public LuckyScreen, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheScreen, GoesOnOnceEvenWhenTheCloseIsTappedTwice) {
  LaunchWith(3);
  LevelManager* levels = LevelManager::instance();
  const int level = levels->Level();
  const int shownLevel = LevelManager::TextShowLevelCount();
  WinPanel::instance()->waitStart->SetActive(false);  // the start tap was taken before the run
  OpenScreen();
  for (int i = 0; i < 3; ++i) OpenEgg(i);
  // The buttons come once the last key is spent, or after a dinosaur's flight to the stash.
  ASSERT_TRUE(world().RunUntil([&] { return Boxes()->normalButton->node()->activeInHierarchy(); }, 6.0));
  levels->isHigherLevelRewardReady = GetParam().offerDue;
  eng::Node* close = Boxes()->normalButton->node();
  const glm::vec2 at = close->GetComponent<RectTransform>()->screenRect().center();
  TapAt(at);
  world().RunSeconds(0.2);
  TapAt(at);  // the fade is still running
  world().RunSeconds(0.5);
  EXPECT_FALSE(Boxes()->group->blocksRaycasts) << "input passes once the fade has ended";
  world().RunSeconds(1.0);
  EXPECT_FALSE(Boxes()->isOpen);
  EXPECT_FALSE(levels->isHigherLevelRewardReady);
  if (GetParam().offerDue) {
    EXPECT_EQ(DinosaurReward::Instance()->showCount, 1) << "the offer opened";
    EXPECT_EQ(levels->Level(), level);
  } else {
    EXPECT_EQ(DinosaurReward::Instance()->showCount, 0);
    EXPECT_EQ(levels->Level(), level + 1) << "one advance";
    EXPECT_EQ(LevelManager::TextShowLevelCount(), shownLevel + 1);
    EXPECT_TRUE(WinPanel::instance()->waitStart->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(LuckyScreen, ClosingTheScreen,
                         ::testing::Values(CloseCase{"dinosaur_offer_due", true}, CloseCase{"next_level", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonsCase {
  const char* name;
  int eggsOpened;   // with a refill after the third
  int keysAdded;    // keys from elsewhere afterwards
  // Expected visibility of AdButton, normalButton and continueButton. All three are false when
  // keys and eggs are left, since opening another egg is then the way on.
  bool ad, close, cont;
};

class ButtonsAfterTheBuyPanel : public LuckyScreen, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(ButtonsAfterTheBuyPanel, AlwaysLeaveAWayOn) {
  const ButtonsCase c = GetParam();
  LaunchWith(3);
  OpenScreen();
  for (int i = 0; i < c.eggsOpened; ++i) {
    if (i == 3) RefillByVideo();
    OpenEgg(i, 2.4);
  }
  world().RunSeconds(4.5);  // the flights of dinosaur eggs are over
  // After six eggs this leaves 1 key and nothing to open. The screen must still offer
  // continueButton, just as it does with 0 keys.
  if (c.keysAdded) Boxes()->AddKey(c.keysAdded);
  // A dinosaur's flight to the stash: the buy panel shows and hides again.
  BuyDinosaur::Instance()->FlyToRewardButton(Vec3(0.0f), "photo", nullptr);
  world().RunSeconds(4.5);
  LuckyBoxManager* m = Boxes();
  EXPECT_EQ(Shown(m->AdButton.get()), c.ad);
  EXPECT_EQ(Shown(m->normalButton.get()), c.close);
  EXPECT_EQ(Shown(m->continueButton.get()), c.cont);
}

INSTANTIATE_TEST_SUITE_P(
    LuckyScreen, ButtonsAfterTheBuyPanel,
    ::testing::Values(ButtonsCase{"keys_and_eggs_left", 1, 0, false, false, false},
                      ButtonsCase{"no_keys_eggs_left", 3, 0, true, true, false},
                      ButtonsCase{"last_key_on_last_egg", 6, 0, false, false, true},
                      ButtonsCase{"keys_left_but_no_egg", 6, 1, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two dinosaur eggs whose grants overlap: the second egg rolls (at a higher
// displayed level, so its dinosaur differs) before the first has granted, and
// each still grants the dinosaur it showed.
TEST_F(LuckyScreen, TwoDinosaurEggsOpenedTogetherEachGrantTheirOwn) {
  LaunchWith(3);  // displayed level 5: a level-4 flying dinosaur
  OpenScreen();
  // A seed whose next two draws are both dinosaur rolls (above 0.8).
  uint64_t seed = 1;
  for (;; ++seed) {
    Rng r(seed);
    if (r.Value() > LuckyBox::kDinosaurChance && r.Value() > LuckyBox::kDinosaurChance) break;
  }
  Random::InitState(seed);
  const RewardDict& stash = BuyDinosaur::Instance()->rangeRewardsDict;
  const int low = stash.Count(4), high = stash.Count(13);
  auto picture = [](LuckyBox* b) { return b->dinosaurReward->child(0)->GetComponent<Image>()->sprite(); };
  Tap(Egg(0)->node());
  ASSERT_TRUE(world().RunUntil([&] { return !picture(Egg(0)).empty(); }, 2.0)) << "the first egg rolled";
  ASSERT_EQ(stash.Count(4), low + 1) << "and granted with its key";
  Prefs::SetInt("LevelTextString", 20);  // 0.65 of 20: level 13
  Tap(Egg(1)->node());
  world().RunSeconds(2.5);
  ASSERT_EQ(Revealed(Egg(0)), static_cast<int>(RewardType::Dinosaur));
  ASSERT_EQ(Revealed(Egg(1)), static_cast<int>(RewardType::Dinosaur));
  EXPECT_NE(picture(Egg(0)), picture(Egg(1)));
  EXPECT_EQ(stash.Count(4), low + 1) << "the first egg's dinosaur";
  EXPECT_EQ(stash.Count(13), high + 1) << "the second egg's dinosaur";
}

TEST_F(LuckyScreen, AScreenAskedForDuringAPauseOpensWhenThePauseEnds) {
  LaunchWith(3);
  Tap(Find("SettingsButton"));
  ASSERT_TRUE(GameSettings::instance()->isPause);
  // The only call to Show in this test, so the opening checked at the end must come from this
  // request, held back until the pause is over.
  Boxes()->Show();
  world().RunSeconds(0.5);
  EXPECT_FALSE(Boxes()->isOpen);
  Tap(Find("CloseButton"));
  ASSERT_FALSE(GameSettings::instance()->isPause);
  world().RunSeconds(0.7);
  EXPECT_TRUE(Boxes()->isOpen);
  EXPECT_EQ(Boxes()->group->alpha, 1.0f);
}

// ---------------------------------------------------------------- a kill on the screen

struct EggKillCase {
  const char* name;
  double after;  // seconds from the tap on the egg to the kill
};

class EggKill : public LuckyScreen, public ::testing::WithParamInterface<EggKillCase> {};

// The key and the prize it paid for are kept or lost together: every prize
// shown before the kill is kept, and no key is gone without its prize.
TEST_P(EggKill, KeepsTheKeyAndItsPrizeTogether) {
  LaunchWith(3);
  MakeShopPages(1, 1);
  OpenScreen();
  const int coins = Coins(), stash = Stashed();
  // Two eggs: the first one's prize is on screen when the second is tapped.
  OpenEgg(0, 2.4);
  const int firstKind = Revealed(Egg(0));
  ASSERT_GE(firstKind, 0);
  const int firstCoins = firstKind == static_cast<int>(RewardType::Money) ? MoneyShown(Egg(0)) : 0;
  Tap(Egg(1)->node());
  world().RunSeconds(GetParam().after);
  const int shown = Revealed(Egg(1));
  const int shownCoins = shown == static_cast<int>(RewardType::Money) ? MoneyShown(Egg(1)) : 0;
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  const int keys = Boxes()->keysCount;
  ASSERT_TRUE(keys == 1 || keys == 2) << "the first egg's key and prize were kept: " << keys << " keys";
  const int coinsGot = Coins() - coins, stashGot = Stashed() - stash;
  const int secondCoins = coinsGot - firstCoins;
  const int secondStash = stashGot - (firstKind == static_cast<int>(RewardType::Dinosaur) ? 1 : 0);
  if (keys == 2) {
    EXPECT_EQ(shown, -1) << "the second egg's prize was shown, yet its key is back";
    EXPECT_EQ(secondCoins, 0);
    EXPECT_EQ(secondStash, 0);
    return;
  }
  // The second key is spent: its prize is stored, whether or not it had shown.
  EXPECT_EQ((secondCoins > 0) + (secondStash == 1), 1) << "one prize for the second key";
  if (shown == static_cast<int>(RewardType::Money)) {
    EXPECT_EQ(secondCoins, shownCoins);
  }
  if (shown == static_cast<int>(RewardType::Dinosaur)) {
    EXPECT_EQ(secondStash, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, EggKill,
                         ::testing::Values(EggKillCase{"while_it_breaks", 0.5}, EggKillCase{"as_it_pops", 1.3},
                                           EggKillCase{"coins_in_flight", 1.8}, EggKillCase{"after_the_landing", 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
