// One arena match on the real game scene, driven through the pointer: enter,
// the name form, the start button, the versus screen's roulette, the enemy
// army and the fight display, the fight, the wheel and the result collected,
// the ranking board, and back to the campaign.
#include "tests/arena_match/ArenaMatchFixture.h"

#include <map>
#include <memory>

#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreRank.h"
#include "engine/core/Time.h"
#include "foundation/ToolsManager.h"
#include "engine/ui/Dropdown.h"
#include "foundation/GameSettings.h"
#include "foundation/MCoin.h"
#include "foundation/UI_Manager.h"
#include "rewards/Spin.h"
#include "runner/LevelUpControl.h"
#include "sdk/AdMediation.h"
#include "services/AdManager.h"
#include "foundation/Extend.h"
#include "arena/ScoreManager.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "rewards/Skin.h"
#include "rewards/WinPanel.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

namespace {

// The first visit, played through the pointer: the arena button, the name
// form, the match, the fight, the wheel's arena form, the arena win panel,
// the ranking board and the way back to the campaign.
TEST_F(ArenaMatchFixture, AFirstVisitMatchFromTheArenaButtonToTheResultAndBackToTheCampaign) {
  SetSeedInt("FirstArena", 0);
  SeedRoster("0,2,", "2.1.", "1,", "1.");
  Home();
  const int coinsBefore = MCoin::Coin();
  Tap(arena()->openButton->node());
  world().RunSeconds(1.0);  // the cut-over, then the form fades in

  // The form: a typed name and a flag make the record with 0 trophies.
  NameAndCountry* form = NameAndCountry::Instance();
  ASSERT_TRUE(form->isOpen) << "the first visit opens the name form";
  EXPECT_FALSE(arena()->startMatchingButton->node()->activeInHierarchy()) << "no match before the form";
  Tap(Find("Country"));
  auto flags = form->dropdown->items();
  ASSERT_GT(flags.size(), 3u);
  Tap(flags[3]);
  Tap(Find("NameField"));
  world().input().FeedText("Tester");
  world().Step();
  Tap(Find("Confirm"));
  world().RunSeconds(0.6);
  ASSERT_FALSE(form->isOpen);
  ScoreManager* scores = ScoreManager::Instance();
  EXPECT_EQ(scores->playerData.PlayerName, "Tester");
  EXPECT_EQ(scores->playerData.Score, 0);
  ASSERT_EQ(LiveUnits(hub()->allSelfDinosaur), 4) << "the roster stands on the arena cells";
  ASSERT_TRUE(arena()->startMatchingButton->node()->activeInHierarchy());
  const int energy = arena()->energyComsumption->energyNumber;

  // The match: the versus screen, then the fight with its display.
  Tap(arena()->startMatchingButton->node());
  world().RunSeconds(1.2);
  ASSERT_TRUE(versus()->node()->child(0)->activeSelf()) << "the versus screen opened";
  EXPECT_EQ(versus()->playerName->text(), "Tester");
  EXPECT_EQ(versus()->playerCountry->sprite(), "Flag3");
  for (auto& c : versus()->MatchingEnemies) EXPECT_FALSE(c->enemyName->text().empty());
  ASSERT_TRUE(world().RunUntil([&] { return hub()->startFighting; }, 15.0)) << "the fight never started";
  EXPECT_EQ(arena()->energyComsumption->energyNumber, energy - 1) << "one energy for one match";
  MatchingEnemy* target = versus()->targetEnemy.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->targetIndex, MatchingEnemy::kCentreSlot);
  ASSERT_TRUE(versus()->enemyMod);
  EXPECT_EQ(versus()->enemyMod.get(), versus()->enemyTrans->child(target->modIndex));
  EXPECT_TRUE(versus()->enemyMod->activeSelf());
  EXPECT_FALSE(versus()->node()->child(0)->activeSelf()) << "the versus screen closed";
  EXPECT_GE(LiveUnits(hub()->allEnemies), 1);
  EXPECT_EQ(hub()->_enemyCount, LiveUnits(hub()->allEnemies));
  EXPECT_EQ(hub()->_selfCount, 4);
  EXPECT_NEAR(hud()->canvasGroup->alpha, 1.0f, 1e-3f);
  EXPECT_EQ(hud()->enemyName->text(), target->enemyName->text());
  EXPECT_EQ(hud()->playerName->text(), "Tester");
  EXPECT_EQ(hud()->selfFightingCapacity->text(), std::to_string(1 + 1 + 7 + 3));
  EXPECT_EQ(hud()->enemyFightingCapacity->text(), std::to_string(hub()->enemyDinosaurCapacity));
  ASSERT_EQ(Events("start_arena").size(), 1u);
  EXPECT_EQ(Events("start_arena")[0]["properties"]["rival_id"], target->enemyName->text());
  EXPECT_EQ(Events("start_arena")[0]["properties"]["rival_country"], std::to_string(hub()->enemyDinosaurCapacity));

  // The fight runs to its end; the bars follow the living counts. This roster beats the first band's army.
  ASSERT_TRUE(world().RunUntil([&] { return hub()->battleOver; }, 120.0)) << "the fight never ended";
  world().Step();  // the display reads the counts the frame after the last death
  const float selfShare = static_cast<float>(hub()->selfCount()) / static_cast<float>(hub()->allSelfDinosaur.size());
  EXPECT_NEAR(hud()->selfSlider->fillAmount(), selfShare, 1e-4f);
  EXPECT_EQ(hud()->enemySlider->fillAmount(), 0.0f);
  ASSERT_EQ(hub()->enemyCount(), 0) << "a won match";
  const int killCoins = UI_Manager::levelAllCoinNum;
  // The hero cheers, the opponent slumps.
  eng::Animator* heroAnim = TestCurvy::instance()->anm.get();
  ASSERT_NE(heroAnim, nullptr);
  EXPECT_TRUE(heroAnim->GetBool("Success"));
  EXPECT_FALSE(heroAnim->GetBool("Fail"));
  EXPECT_TRUE(ArenaLoading::enemyAnim->GetBool("Fail"));

  // A win opens the wheel's arena form 2 s after the close; its close button hands over to the win panel.
  Spin* wheel = Spin::Instance();
  ASSERT_TRUE(world().RunUntil([&] { return wheel->isUsing; }, 4.0)) << "no wheel after an arena win";
  EXPECT_TRUE(wheel->isPk) << "the arena form";
  // The reports carry the trophies this win adds, and the total they make.
  ASSERT_EQ(Events("finish_arena").size(), 1u);
  EXPECT_EQ(Events("finish_arena")[0]["properties"]["score"], WinPanel::kPvpWinTrophies);
  ASSERT_EQ(Events("resource_get").size(), 1u) << "the trophy event";
  const auto trophies = Events("resource_get")[0]["properties"]["resource_info"];
  EXPECT_EQ(trophies["id"], "1002");
  EXPECT_EQ(trophies["change_num"], WinPanel::kPvpWinTrophies);
  EXPECT_EQ(trophies["after_num"], WinPanel::kPvpWinTrophies);
  world().RunSeconds(0.5);  // the wheel fades in
  Tap(wheel->closeButton->node());
  WinPanel* win = WinPanel::instance();
  ASSERT_TRUE(world().RunUntil([&] { return win->isShow; }, 3.0)) << "no arena win panel after the wheel";
  ASSERT_TRUE(win->node()->child(3)->activeSelf());
  const int base = killCoins * 10 + 100;
  EXPECT_EQ(win->coin4->text(), MCoin::FormatN0(base));
  ASSERT_TRUE(world().RunUntil([&] { return win->normalButton4->node()->activeInHierarchy(); }, 5.0));
  Tap(win->normalButton4->node());

  // The collection: trophies as the table says, the ranking board, the arena board back.
  EXPECT_FALSE(win->isShow);
  EXPECT_EQ(scores->playerData.Score, WinPanel::kPvpWinTrophies);
  ScoreRank* rank = ScoreRank::Instance();
  EXPECT_TRUE(rank->isOpen);
  world().RunSeconds(2.5);
  EXPECT_EQ(MCoin::Coin(), coinsBefore + base);
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 4) << "units lost in the fight are back";
  EXPECT_TRUE(hub()->startSelect);
  EXPECT_FALSE(versus()->enemyMod->activeSelf());
  EXPECT_NEAR(hud()->canvasGroup->alpha, 0.0f, 1e-3f);
  ASSERT_TRUE(world().RunUntil([&] { return rank->backButton->node()->activeInHierarchy(); }, 5.0));
  Tap(rank->backButton->node());
  world().RunSeconds(1.0);
  EXPECT_FALSE(rank->isOpen);
  EXPECT_TRUE(arena()->startMatchingButton->node()->activeInHierarchy());

  // Back: the campaign as it was, with the roster intact and the energy spent once.
  ASSERT_TRUE(arena()->backButton->node()->activeInHierarchy()) << "the back button shows again";
  Tap(arena()->backButton->node());
  world().RunSeconds(0.8);
  EXPECT_FALSE(Arena::isArena);
  EXPECT_EQ(arena()->energyComsumption->energyNumber, energy - 1);
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "0,2,");
  EXPECT_EQ(eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, ""), "2.1.");
  EXPECT_EQ(eng::Prefs::GetString("flyDinosaursDictKey", ""), "1,");
  EXPECT_EQ(hub()->dinosaursDict.Count(0), 2);
  EXPECT_EQ(hub()->dinosaursDict.Count(2), 1);
  EXPECT_EQ(hub()->flyDinosaursDict.Count(1), 1);
  EXPECT_EQ(LevelManager::instance()->Level(), 6) << "the campaign level is untouched";
  EXPECT_TRUE(LevelUpControl::instance()->node()->activeInHierarchy()) << "the home screen's start panel";
  world().RunSeconds(1.0);  // the start panel takes no tap for half a second after a panel closes
  TapAt({270.0f, 420.0f});
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running) << "the campaign's run starts from its start tap";
}

// A lost match on the last energy, collected through the video: the
// multiplied amount, 5 trophies off (never below zero, and the reports say
// what was taken), the ranking board and the arena board back, the energy
// shown again and coming back after its ten minutes.
struct LossCase {
  const char* name;
  int trophies;  // before the match
  int change;    // what the loss takes
};
class LostMatch : public ArenaMatchFixture, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostMatch, CollectedThroughTheVideoCostsFiveTrophiesDownToZero) {
  const LossCase c = GetParam();
  SeedRoster("0,", "1.");  // one level-0 unit against the middle band's army, up to two levels above it
  SetSeedInt("energyNumber", 1);
  // The player's record and its row in the table, as an earlier visit left them.
  const std::string row =
      R"({"Score":)" + std::to_string(c.trophies) + R"(,"PlayerName":"Tester","PlayerCountryIndex":2})";
  seedTexts.push_back({ScoreManager::PlayerDataKey, row});
  seedTexts.push_back({ScoreManager::SaveFileName,
                       R"({"target":[{"Score":900,"PlayerName":"Ankylo","PlayerCountryIndex":1},)" + row + "]}"});
  Home();
  Enter();
  const int coinsBefore = MCoin::Coin();
  const int energy = arena()->energyComsumption->energyNumber;
  MatchToFight();
  ASSERT_TRUE(world().RunUntil([&] { return hub()->battleOver; }, 120.0)) << "the fight never ended";
  ASSERT_EQ(hub()->selfCount(), 0) << "a lost match";
  eng::Animator* heroAnim = TestCurvy::instance()->anm.get();
  ASSERT_NE(heroAnim, nullptr);
  EXPECT_TRUE(heroAnim->GetBool("Fail")) << "the hero slumps";
  EXPECT_FALSE(heroAnim->GetBool("Success"));
  EXPECT_TRUE(ArenaLoading::enemyAnim->GetBool("Success"));
  const int base = UI_Manager::levelAllCoinNum * 10 + 100;
  WinPanel* win = WinPanel::instance();
  ASSERT_TRUE(world().RunUntil([&] { return win->isShow; }, 4.0)) << "no arena loss panel";
  ASSERT_TRUE(win->node()->child(4)->activeSelf());
  EXPECT_FALSE(Spin::Instance()->isUsing) << "no wheel after a loss";
  ASSERT_EQ(Events("finish_arena").size(), 1u);
  EXPECT_EQ(Events("finish_arena")[0]["properties"]["score"], c.change);
  ASSERT_EQ(Events("resource_cost").size(), 1u) << "the trophy event";
  const auto trophies = Events("resource_cost")[0]["properties"]["resource_info"];
  EXPECT_EQ(trophies["change_num"], c.change);
  EXPECT_EQ(trophies["after_num"], c.trophies + c.change);
  ASSERT_TRUE(world().RunUntil(
      [&] {
        return AdManager::Instance()->isRewardedAvailable() && sdk::AdMediation::Of(world()).IsRewardedVideoAvailable();
      },
      15.0))
      << "no video to watch";
  Tap(win->btn5->node());
  const int m = WinPanel::CheckTargetMulCount(win->ArrowAngle());
  ASSERT_TRUE(world().RunUntil([] { return !AdManager::Instance()->hasPendingReward(); }, 10.0));
  EXPECT_FALSE(win->isShow);
  EXPECT_EQ(ScoreManager::Instance()->playerData.Score, c.trophies + c.change);
  EXPECT_TRUE(ScoreRank::Instance()->isOpen);
  world().RunSeconds(2.5);
  EXPECT_EQ(MCoin::Coin(), coinsBefore + base * m);
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 1) << "the fallen unit is back on the arena board";
  Vorn::EnergyComsumption* widget = arena()->energyComsumption.get();
  EXPECT_EQ(widget->energyNumber, energy - 1);
  EXPECT_TRUE(widget->node()->activeInHierarchy()) << "the energy shows again after a loss";
  static_cast<eng::ManualClock&>(world().clock()).ShiftWall(601);
  world().RunSeconds(1.2);
  EXPECT_EQ(widget->energyNumber, energy) << "and comes back after its ten minutes";
  EXPECT_TRUE(arena()->startMatchingButton->interactable) << "the arena is playable again";
}

INSTANTIATE_TEST_SUITE_P(Trophies, LostMatch,
                         ::testing::Values(LossCase{"From400", 400, WinPanel::kPvpLoseTrophies},
                                           LossCase{"From3", 3, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored country index out of range shows the first flag on the versus card.
TEST_F(ArenaMatchFixture, AStoredFlagOutOfRangeShowsTheFirstFlag) {
  SeedRoster("0,2,", "2.1.", "1,", "1.");
  seedTexts.push_back({ScoreManager::PlayerDataKey, R"({"Score":0,"PlayerName":"Tester","PlayerCountryIndex":99})"});
  Home();
  Enter();
  Tap(arena()->startMatchingButton->node());
  world().RunSeconds(1.2);
  ASSERT_TRUE(versus()->node()->child(0)->activeSelf());
  EXPECT_EQ(versus()->playerCountry->sprite(), "Flag0");
}

TEST_F(ArenaMatchFixture, BarsAreSafeWithAnEmptySide) {
  SeedRoster("0,", "1.");
  Home();
  Enter();
  hub()->allEnemies.clear();
  hub()->_enemyCount = 0;
  hub()->startFighting = true;
  world().Step();
  EXPECT_EQ(hud()->enemySlider->fillAmount(), 0.0f);
  hub()->startFighting = false;
}

TEST_F(ArenaMatchFixture, TheWheelsReturnOpensTheRightWinPanel) {
  SeedRoster("0,", "1.");
  Home();
  WinPanel* win = WinPanel::instance();
  const int wins = win->shownWins;
  hud()->HideOrShow(1.0f);
  world().RunSeconds(0.5);
  EXPECT_EQ(win->shownWins, wins + 1) << "outside the arena: the campaign win panel";
  Enter();
  hud()->HideOrShow(0.0f);
  world().RunSeconds(0.5);
  EXPECT_FALSE(hud()->canvasGroup->blocksRaycasts);
  hud()->HideOrShow(1.0f);
  world().RunSeconds(0.5);
  EXPECT_EQ(win->shownPvpWins, 1);
}

// Portraits: the large frame for the skins 14 and 16, none for a model without skins.
struct PortraitCase {
  const char* name;
  int skinId;  // -1: the model has no skin
  float scale;
  bool large;
};
class Portrait : public ArenaMatchFixture, public ::testing::WithParamInterface<PortraitCase> {};

TEST_P(Portrait, ScaleAndFrameFollowTheFirstSkin) {
  const PortraitCase c = GetParam();
  Home();
  eng::Node* n = world().CreateNode("TestModel");
  auto* mod = n->AddComponent<PlayerMods>();
  if (c.skinId >= 0) {
    auto* skin = n->AddComponent<Skin>();
    skin->skin = std::make_shared<SO_Skin>();
    skin->skin->id = c.skinId;
    skin->skin->photo = "Photo" + std::to_string(c.skinId);
    mod->modSkins.emplace_back(skin);
  }
  eng::Image* img = versus()->playerPhoto.get();
  ArenaLoading::SetPortrait(img, mod);
  EXPECT_NEAR(img->node()->localScale().x, c.scale, 1e-5f);
  EXPECT_EQ(img->sprite(), c.skinId >= 0 ? "Photo" + std::to_string(c.skinId) : "");
  // The fight display picks its frame from a card portrait's scale.
  versus()->node()->child(0)->SetActive(true);  // the cards wake with the versus panel
  MatchingEnemy* card = versus()->MatchingEnemies.front().get();
  ArenaLoading::SetPortrait(card->enemyPhoto.get(), mod);
  versus()->targetEnemy = card;
  hud()->ReSetInfo();
  EXPECT_EQ(hud()->enemyPhotoSP->node()->activeSelf(), c.large);
  EXPECT_EQ(hud()->enemyPhoto->node()->activeSelf(), !c.large);
}

INSTANTIATE_TEST_SUITE_P(Skins, Portrait,
                         ::testing::Values(PortraitCase{"Skin14", 14, 0.3f, true}, PortraitCase{"Skin16", 16, 0.3f, true},
                                           PortraitCase{"Skin3", 3, 0.2f, false},
                                           PortraitCase{"NoSkin", -1, 0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaMatchFixture, RouletteStepsMoveACardSlotBySlot) {
  Home();
  versus()->node()->child(0)->SetActive(true);  // the cards wake with the versus panel
  MatchingEnemy* card = versus()->MatchingEnemies.front().get();
  card->targetIndex = 0;
  card->GoToNext(0.04f);
  EXPECT_EQ(card->targetIndex, 1);
  card->targetIndex = 4;
  card->GoToNext(0.04f);
  EXPECT_EQ(card->targetIndex, 1);
  EXPECT_LT(glm::distance(card->node()->position(), versus()->targetList[0]), 0.01f) << "back in from slot 0";
  world().RunSeconds(0.1);
  EXPECT_NEAR(card->canvasGroup->alpha, 0.5f, 1e-3f);
  card->GoToNext(0.04f);
  EXPECT_EQ(versus()->targetEnemy.get(), card);
}

// The roulette of a match started with the start button: every card that
// leaves by the far end comes back in at the first slot with a new opponent,
// and the card it stops on in the centre is the opponent.
TEST_F(ArenaMatchFixture, RouletteCardsWrapAroundWithANewOpponent) {
  SeedRoster("0,", "1.");
  auto seed = std::make_shared<uint64_t>(1);
  ToolsManager::surnameSeed = [seed] { return (*seed)++; };  // a new name at every draw
  Home();
  Enter();
  Tap(arena()->startMatchingButton->node());
  ASSERT_TRUE(world().RunUntil([&] { return versus()->startRoll; }, 3.0)) << "the roulette never started";
  struct Seen {
    int slot;
    std::string name;
  };
  std::map<MatchingEnemy*, Seen> seen;
  for (auto& c : versus()->MatchingEnemies) seen[c.get()] = {c->targetIndex, c->enemyName->text()};
  int wraps = 0;
  while (versus()->startRoll || versus()->randomTime >= 0.0f) {
    world().Step();
    for (auto& c : versus()->MatchingEnemies) {
      Seen& before = seen[c.get()];
      if (before.slot == MatchingEnemy::kSlots - 1 && c->targetIndex == 1) {
        ++wraps;
        EXPECT_NE(c->enemyName->text(), before.name) << "a wrapped card shows a new opponent";
      }
      before = {c->targetIndex, c->enemyName->text()};
    }
  }
  EXPECT_GT(wraps, 0) << "the roulette ran long enough for cards to wrap";
  MatchingEnemy* target = versus()->targetEnemy.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->targetIndex, MatchingEnemy::kCentreSlot);
  ToolsManager::surnameSeed = nullptr;
}

}  // namespace
