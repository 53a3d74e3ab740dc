// One arena match on the real game scene, driven through the pointer: enter,
// the start button, the versus screen's roulette, the enemy army and the
// fight display, the fight, the result collected, and back to the campaign.
#include "tests/arena_match/ArenaFixture.h"

#include "arena/EnergyComsumption.h"
#include "foundation/Extend.h"
#include "arena/ScoreManager.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "rewards/Skin.h"
#include "rewards/WinPanel.h"
#include "runner/RunnerPlayerMove.h"

namespace {

TEST_F(ArenaFixture, AMatchFromTheStartButtonToTheFightAndBackToTheCampaign) {
  SeedRoster("0,2,", "2.1.", "1,", "1.");
  Home();
  ScoreManager::Instance()->playerData.PlayerName = "Tester";
  ScoreManager::Instance()->playerData.PlayerCountryIndex = 99;  // out of range: the first flag
  Enter();
  ASSERT_EQ(LiveUnits(hub()->allSelfDinosaur), 4);
  const int energy = arena()->energyComsumption->energyNumber;

  Tap(arena()->startMatchingButton->node());
  world().RunSeconds(1.2);
  ASSERT_TRUE(versus()->node()->child(0)->activeSelf()) << "the versus screen opened";
  EXPECT_EQ(versus()->playerName->text(), "Tester");
  EXPECT_EQ(versus()->playerCountry->sprite(), "Flag0");
  for (auto& c : versus()->MatchingEnemies) EXPECT_FALSE(c->enemyName->text().empty());

  ASSERT_TRUE(world().RunUntil([&] { return hub()->startFighting; }, 15.0));
  EXPECT_EQ(arena()->energyComsumption->energyNumber, energy - 1) << "one energy for one match";
  // The opponent is the centre card, and its rider shows.
  MatchingEnemy* target = versus()->targetEnemy.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->targetIndex, MatchingEnemy::kCentreSlot);
  ASSERT_TRUE(versus()->enemyMod);
  EXPECT_EQ(versus()->enemyMod.get(), versus()->enemyTrans->child(target->modIndex));
  EXPECT_TRUE(versus()->enemyMod->activeSelf());
  EXPECT_FALSE(versus()->node()->child(0)->activeSelf()) << "the versus screen closed";
  // The army and the display.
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

  // The fight runs to its end; the bars follow the living counts.
  ASSERT_TRUE(world().RunUntil([&] { return hub()->battleOver; }, 120.0)) << "the fight never ended";
  world().Step();  // the display reads the counts the frame after the last death
  const float selfShare = static_cast<float>(hub()->selfCount()) / static_cast<float>(hub()->allSelfDinosaur.size());
  const float enemyShare = static_cast<float>(hub()->enemyCount()) / static_cast<float>(hub()->allEnemies.size());
  EXPECT_NEAR(hud()->selfSlider->fillAmount(), selfShare, 1e-4f);
  EXPECT_NEAR(hud()->enemySlider->fillAmount(), enemyShare, 1e-4f);
  EXPECT_TRUE(hud()->selfSlider->fillAmount() < 1.0f || hud()->enemySlider->fillAmount() < 1.0f);
  world().RunSeconds(3.0);  // the close and the result

  // Collecting the result: cells freed, armies cleared, the display fades and the board returns.
  grid()->InitGridData();
  hub()->PVPInit();
  hud()->Hide(0.6f);
  world().RunSeconds(1.2);
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 4) << "units lost in the fight are back";
  EXPECT_TRUE(hub()->startSelect);
  EXPECT_TRUE(arena()->startMatchingButton->node()->activeSelf());
  EXPECT_FALSE(versus()->enemyMod->activeSelf());
  EXPECT_NEAR(hud()->canvasGroup->alpha, 0.0f, 1e-3f);

  // The ranking board's close shows the back button again; then back to the campaign.
  Extend::SetActive(arena()->backButton->node(), true);
  Tap(arena()->backButton->node());
  world().RunSeconds(0.8);
  EXPECT_FALSE(Arena::isArena);
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "0,2,");
  hub()->CreateDinosaur();
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 4) << "the roster is intact in the campaign";
}

TEST_F(ArenaFixture, BarsAreSafeWithAnEmptySide) {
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

TEST_F(ArenaFixture, TheWheelsReturnOpensTheRightWinPanel) {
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
class Portrait : public ArenaFixture, public ::testing::WithParamInterface<PortraitCase> {};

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

TEST_F(ArenaFixture, RouletteCardsWrapAroundWithANewOpponent) {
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

}  // namespace
