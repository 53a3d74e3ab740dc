// The road follower: speed, relative position, states, orientation, end event.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/motion/SplineFollower.h"

using namespace eng;

namespace {

class Follower : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* road = world.CreateNode("road");
    for (float z : {0.0f, 10.0f, 20.0f, 30.0f}) road->CreateChild("p")->SetPosition(Vec3(0, 0, z));
    straight = road->AddComponent<Spline>();
    Node* bend = world.CreateNode("bend");
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 20), Vec3(20, 0, 20)})
      bend->CreateChild("p")->SetPosition(p);
    curved = bend->AddComponent<Spline>();
    runner = world.CreateNode("run");
    hero = runner->CreateChild("hero");
    follower = runner->AddComponent<SplineFollower>();
    follower->onEndReached.Subscribe([this] { ++ends; });
    follower->SetSpline(straight);
  }
  World world{World::Options::InMemory()};
  Spline* straight = nullptr;
  Spline* curved = nullptr;
  Node* runner = nullptr;
  Node* hero = nullptr;
  SplineFollower* follower = nullptr;
  int ends = 0;
};

TEST_F(Follower, RunsAtSpeedAndRaisesTheEndOnce) {
  follower->speed = 3.0f;  // 30 units: 10 s
  follower->Play();
  world.RunSeconds(5.0);
  EXPECT_NEAR(runner->position().z, 15.0f, 0.06f);
  EXPECT_NEAR(follower->position(), 0.5f, 0.002f);
  EXPECT_EQ(ends, 0);
  world.RunSeconds(5.2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(follower->position(), 1.0f);
  EXPECT_NEAR(runner->position().z, 30.0f, 1e-4f);
  EXPECT_EQ(follower->state(), SplineFollower::State::Playing);
  world.RunSeconds(2.0);
  EXPECT_EQ(ends, 1);
  // Back a little and on again: a new arrival.
  follower->SetPosition(0.98f);
  world.RunSeconds(1.0);
  EXPECT_EQ(ends, 2);
}

TEST_F(Follower, PositionIsRelativeClampedAndPlacedAtOnce) {
  struct Case {
    float set, expect, z;
  };
  for (Case c : {Case{0.25f, 0.25f, 7.5f}, Case{-0.02f, 0.0f, 0.0f}, Case{1.5f, 1.0f, 30.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    follower->SetPosition(c.set);
    EXPECT_EQ(follower->position(), c.expect) << c.set;
    EXPECT_NEAR(runner->position().z, c.z, 1e-4f) << c.set;
  }
  // The revival step: 2 % of the road back.
  follower->SetPosition(0.5f);
  follower->SetPosition(follower->position() - 0.02f);
  EXPECT_NEAR(runner->position().z, 14.4f, 1e-3f);
}

TEST_F(Follower, WaitsWhenPausedStoppedOrAtTimeScaleZero) {
  follower->speed = 3.0f;
  EXPECT_EQ(follower->state(), SplineFollower::State::Stopped);
  world.RunSeconds(1.0);
  EXPECT_EQ(follower->position(), 0.0f);
  follower->Play();
  world.time().timeScale = 0.0f;
  world.RunSeconds(1.0);
  EXPECT_EQ(follower->position(), 0.0f);
  world.time().timeScale = 1.0f;
  world.RunSeconds(1.0);
  const float moved = follower->position();
  EXPECT_GT(moved, 0.0f);
  follower->Pause();
  EXPECT_EQ(follower->state(), SplineFollower::State::Paused);
  // While paused, other code may move the object: the follower leaves it.
  runner->SetPosition(Vec3(100, 0, 0));
  world.RunSeconds(1.0);
  EXPECT_EQ(follower->position(), moved);
  EXPECT_EQ(runner->position(), Vec3(100, 0, 0));
  follower->Stop();
  EXPECT_EQ(follower->state(), SplineFollower::State::Stopped);
  EXPECT_EQ(follower->position(), moved);
}

TEST_F(Follower, OrientationFollowsTheTangentOrStaysPut) {
  follower->SetSpline(curved);
  for (float r : {0.0f, 0.3f, 0.6f, 1.0f}) {
    follower->SetPosition(r);
    EXPECT_NEAR(glm::dot(runner->forward(), curved->TangentAt(r)), 1.0f, 1e-5f) << r;
    EXPECT_NEAR(runner->up().y, 1.0f, 1e-5f) << r;
  }
  // The hero's sideways offset is across the road.
  hero->SetLocalPosition(Vec3(1, 0, 0));
  follower->SetPosition(1.0f);
  EXPECT_NEAR(glm::length(hero->position() - Vec3(20, 0, 19)), 0.0f, 1e-4f);

  const Quat before = runner->rotation();
  follower->orientation = SplineFollower::Orientation::None;
  follower->SetPosition(0.2f);
  EXPECT_EQ(runner->rotation(), before);
}

TEST_F(Follower, ChangingTheSplineKeepsTheRelativePosition) {
  follower->SetPosition(0.5f);
  Node* other = world.CreateNode("next");
  other->CreateChild("a")->SetPosition(Vec3(50, 0, 0));
  other->CreateChild("b")->SetPosition(Vec3(50, 0, 8));
  follower->SetSpline(other->AddComponent<Spline>());
  EXPECT_NEAR(glm::length(runner->position() - Vec3(50, 0, 4)), 0.0f, 1e-4f);
  follower->SetPosition(0.0f);
  EXPECT_NEAR(glm::length(runner->position() - Vec3(50, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
