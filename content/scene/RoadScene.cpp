#include "content/scene/RoadScene.h"

#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "runner/TestCurvy.h"

namespace content {

namespace {

void BuildFormation() {
  TestCurvy* run = TestCurvy::instance();
  DinosaurCtr* dc = DinosaurCtr::instance();
  eng::Node* points = run->node()->CreateChild("FollowPoints");
  // Slot 0 (even indexes) on the left, slot 1 (odd) on the right.
  eng::Node* left = points->CreateChild("FollowPoint0");
  left->SetLocalPosition({-kFollowSide, 0.0f, -kFollowBack});
  eng::Node* right = points->CreateChild("FollowPoint1");
  right->SetLocalPosition({kFollowSide, 0.0f, -kFollowBack});
  dc->followPointList = {eng::Handle<eng::Node>(left), eng::Handle<eng::Node>(right)};
}

}  // namespace

void BuildRoadObjects(eng::World& world, eng::Node* canvas) {
  (void)world;
  BuildFormation();
  // The buy panel's stash takes followers that find the board full; until the
  // panel itself is in the scene, a bare stash stands in for it.
  if (!BuyDinosaur::Instance() && canvas) canvas->CreateChild("BuyDinosaur")->AddComponent<BuyDinosaur>();
}

}  // namespace content
