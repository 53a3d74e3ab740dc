// The plate row beyond the end trigger, and the marker a level may carry.
#include "RoadTest.h"
#include "runner/Arrow.h"
#include "runner/InsRemoveOne.h"
#include "runner/RemoveOne.h"

using namespace eng;

TEST_F(RoadTest, ThePlateRowHoldsFiftyTwoPlatesFromOnePointTwoToElevenPointFour) {
  LaunchOnLevel(0);
  std::vector<InsRemoveOne*> rows = Track<InsRemoveOne>();
  ASSERT_EQ(rows.size(), 1u);
  std::vector<Node*> plates;
  for (auto& c : rows.front()->node()->children())
    if (c->GetComponent<RemoveOne>()) plates.push_back(c.get());
  ASSERT_EQ(plates.size(), 52u);
  auto caption = [](Node* plate) { return plate->children().front()->children().front()->GetComponent<Text>()->text(); };
  EXPECT_EQ(caption(plates.front()), "1.2");
  EXPECT_NEAR(plates.front()->localPosition().z, 0.0f, 1e-5f);
  EXPECT_EQ(caption(plates.back()), "11.4");
  for (size_t i = 0; i < plates.size(); ++i) {
    const std::string c = caption(plates[i]);
    // Seven significant digits at most, as a single-precision number is written ("5.400001" can show).
    EXPECT_LE(c.size(), 8u) << "plate " << i << " shows " << c;
    EXPECT_NEAR(std::stof(c), 1.2f + 0.2f * static_cast<float>(i), 1e-4f) << "plate " << i;
  }
  EXPECT_NEAR(plates.back()->localPosition().z, 83.9715f, 1e-3f);
  EXPECT_EQ(plates.back()->localScale(), Vec3(0.8f, 1.0f, 0.2f));
  // The row survives a retry's fresh copy of the template without doubling.
  LevelManager::instance()->RestartLevel();
  world().Step();
  rows = Track<InsRemoveOne>();
  ASSERT_EQ(rows.size(), 1u);
  int count = 0;
  for (auto& c : rows.front()->node()->children()) count += c->GetComponent<RemoveOne>() ? 1 : 0;
  EXPECT_EQ(count, 52);
}

TEST_F(RoadTest, TheMarkerSpinsAndBobs) {
  LaunchOnLevel(0);
  Node* n = world().CreateNode("Marker");
  n->AddComponent<Arrow>();
  world().RunSeconds(1.0);
  EXPECT_NEAR(n->localPosition().y, 0.7f, 0.02f) << "rising 0.2 a second";
  EXPECT_NEAR(n->localEulerAngles().y, 50.0f, 2.0f);
  world().RunSeconds(2.0);
  EXPECT_NEAR(n->localPosition().y, 0.7f, 0.02f) << "sinking back after 2 s";
}
