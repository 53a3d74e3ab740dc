// The trash can and the buy panel share the bottom of the board screen: a
// unit dragged onto the middle of the can is trashed while the buy row shows.
#include "tests/rewards_results/ResultsFixture.h"

namespace {

class TrashCanReachTest : public ResultsFixture {};

TEST_F(TrashCanReachTest, TheCanTakesAUnitWhileTheBuyRowShows) {
  SeedRoster("0,", "2.");
  OpenLevel();
  WaitForVideo();  // the video buy buttons show beside the coin ones
  world().RunSeconds(1.0);
  ASSERT_TRUE(buy()->isShow);
  eng::Node* can = TrashCan::Instance()->node();
  const eng::Rect canRect = can->GetComponent<eng::RectTransform>()->screenRect();
  for (eng::Button* b : {buy()->moneyBuyButton.get(), buy()->videoBuyButton.get(), buy()->flyMoneyBuyButton.get(),
                         buy()->FlyVideoBuyButton.get(), buy()->rewardsButton.get()}) {
    const eng::Rect r = b->node()->GetComponent<eng::RectTransform>()->screenRect();
    const bool overlap = r.x < canRect.x + canRect.width && canRect.x < r.x + r.width &&
                         r.y < canRect.y + canRect.height && canRect.y < r.y + r.height;
    EXPECT_FALSE(overlap) << b->node()->name() << " covers part of the trash can";
  }
  Drag(CellPoint(0), UiPoint(can));
  EXPECT_EQ(unitOn(0), nullptr) << "the unit went into the can";
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 1u);
}

}  // namespace
