// Cached world poses: a set that changes nothing marks nothing, and every
// kind of change above an object reaches its cached pose.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"

using namespace eng;

namespace {

// The world matrix from scratch, walking the chain (what the cache must equal).
Mat4 Uncached(const Node* n) {
  const Mat4 m = glm::translate(Mat4(1.0f), n->localPosition()) * glm::mat4_cast(n->localRotation()) *
                 glm::scale(Mat4(1.0f), n->localScale());
  return n->parent() ? Uncached(n->parent()) * m : m;
}

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct Tree {
  World world{World::Options::InMemory()};
  Node* top = world.CreateNode("top");
  Node* mid = top->CreateChild("mid");
  Node* leaf = mid->CreateChild("leaf");
  Node* other = world.CreateNode("other");
  Tree() {
    top->SetPosition(Vec3(1, 2, 3));
    mid->SetLocalPosition(Vec3(0, 1, 0));
    mid->SetLocalEulerAngles(Vec3(0, 30, 0));
    leaf->SetLocalPosition(Vec3(2, 0, 0));
    leaf->SetLocalScale(Vec3(2.0f));
    other->SetPosition(Vec3(-5, 0, 0));
    other->SetLocalScale(Vec3(0.5f));
  }
};

TEST(TransformCache, SettingTheSameValueMarksNothing) {
  Tree t;
  (void)t.leaf->localToWorld();  // the cache is filled
  const uint64_t stamp = Node::transformStamp();
  const uint64_t leafStamp = t.leaf->worldChangeStamp();
  t.mid->SetLocalPosition(t.mid->localPosition());
  t.mid->SetLocalRotation(t.mid->localRotation());
  t.mid->SetLocalScale(t.mid->localScale());
  t.top->SetPosition(t.top->position());
  t.top->SetRotation(t.top->rotation());
  t.mid->SetParent(t.top);
  t.leaf->SetLayer(t.leaf->layer());
  EXPECT_EQ(Node::transformStamp(), stamp);
  EXPECT_EQ(t.leaf->worldChangeStamp(), leafStamp);
  // A real change does count, and marks the subtree.
  t.mid->SetLocalPosition(Vec3(0, 2, 0));
  EXPECT_GT(Node::transformStamp(), stamp);
  EXPECT_NE(t.leaf->worldChangeStamp(), leafStamp);
}

struct Change {
  std::string name;
  std::function<void(Tree&)> apply;
};

class ParentChange : public ::testing::TestWithParam<Change> {};

TEST_P(ParentChange, ReachesTheCachedChild) {
  Tree t;
  const Vec3 before = t.leaf->position();  // cached now
  ASSERT_EQ(t.leaf->localToWorld(), Uncached(t.leaf));
  GetParam().apply(t);
  const Mat4 want = Uncached(t.leaf);
  ExpectNear(t.leaf->position(), Vec3(want[3]), "position");
  ExpectNear(t.leaf->TransformPoint(Vec3(1, 0, 0)), Vec3(want * Vec4(1, 0, 0, 1)), "TransformPoint");
  ExpectNear(t.leaf->InverseTransformPoint(Vec3(want[3])), Vec3(0.0f), "InverseTransformPoint");
  ExpectNear(t.leaf->forward(), glm::normalize(Vec3(want[2])), "forward");
  ExpectNear(t.leaf->lossyScale(), Vec3(glm::length(Vec3(want[0])), glm::length(Vec3(want[1])),
                                        glm::length(Vec3(want[2]))),
             "lossyScale");
  EXPECT_NE(t.leaf->position(), before) << "the case must move the child";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParentChange,
    ::testing::Values(
        Change{"TopMoved", [](Tree& t) { t.top->SetPosition(Vec3(4, 0, -1)); }},
        Change{"MidTurned", [](Tree& t) { t.mid->SetLocalEulerAngles(Vec3(10, 80, 5)); }},
        Change{"TopTurnedInWorldSpace", [](Tree& t) { t.top->Rotate(Vec3(0, 1, 0), 45.0f, Space::World); }},
        Change{"MidScaled", [](Tree& t) { t.mid->SetLocalScale(Vec3(3, 1, 2)); }},
        Change{"MidReparentedKeepingLocal", [](Tree& t) { t.mid->SetParent(t.other, false); }},
        Change{"LeafReparentedToRootKeepingLocal", [](Tree& t) { t.leaf->SetParent(nullptr, false); }},
        Change{"TopMovedWhileInactiveThenActivated",
               [](Tree& t) {
                 t.top->SetActive(false);
                 t.top->SetPosition(Vec3(0, 9, 0));
                 t.top->SetActive(true);
               }},
        Change{"MidMovedTwiceBeforeAnyRead",
               [](Tree& t) {
                 t.mid->SetLocalPosition(Vec3(5, 5, 5));
                 t.top->SetLocalScale(Vec3(2.0f));
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(TransformCache, ReparentingKeepsTheWorldPoseAndFollowsTheNewParent) {
  Tree t;
  const Vec3 at = t.leaf->position();
  t.leaf->SetParent(t.other);  // keeps the world pose
  ExpectNear(t.leaf->position(), at, "kept");
  t.other->SetPosition(t.other->position() + Vec3(0, 0, 10));
  ExpectNear(t.leaf->position(), at + Vec3(0, 0, 10), "follows the new parent");
  t.mid->SetPosition(Vec3(100, 0, 0));  // the old parent no longer moves it
  ExpectNear(t.leaf->position(), at + Vec3(0, 0, 10), "not the old one");
}

}  // namespace
