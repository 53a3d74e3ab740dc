// The settings menu pauses the game; its backdrop must take every tap, the
// board's panels included. A purchase under it opened the new-dinosaur panel
// frozen unseen at the start of its fade, over the menu's own close button.
#include "foundation/GameSettings.h"
#include "foundation/MCoin.h"
#include "tests/rewards_results/CampaignFixture.h"

class SettingsMenuOverBoardTest : public CampaignFixture {};

TEST_F(SettingsMenuOverBoardTest, TheBuyPanelTakesNoTapWhileTheMenuIsOpen) {
  seedInts.push_back({"Coin", 5000});
  Home();
  ASSERT_TRUE(PlayRoad()) << "level 1's road to the board";
  CloseNewDinosaurPanels();
  eng::Button* buyButton = buy()->moneyBuyButton.get();
  ASSERT_NE(buyButton, nullptr);
  ASSERT_TRUE(world().RunUntil([&] { return buyButton->node()->activeInHierarchy() && buyButton->IsInteractable(); }, 5.0));
  const int units = static_cast<int>(hub()->allSelfDinosaur.size());
  const int coins = MCoin::Coin();

  Tap(GameSettings::instance()->openButton->node());
  ASSERT_TRUE(GameSettings::instance()->isPause);
  Tap(buyButton->node());
  world().RunSeconds(1.0);
  EXPECT_EQ(MCoin::Coin(), coins) << "nothing bought under the menu";
  EXPECT_EQ(static_cast<int>(hub()->allSelfDinosaur.size()), units);
  EXPECT_FALSE(getNew()->isShow);

  Tap(GameSettings::instance()->closeButton->node());
  EXPECT_FALSE(GameSettings::instance()->isPause) << "the menu's own button still closes it";
}
