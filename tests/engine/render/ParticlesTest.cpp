// Particle systems' lifetimes, stop and children; trails.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Particles.h"

using namespace eng;

namespace {
ParticleSystem* Effect(Node* n, float duration, float lifetime, float rate, std::vector<ParticleBurst> bursts,
                       bool looping = false) {
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->duration = duration;
  ps->startLifetime = lifetime;
  ps->rateOverTime = rate;
  ps->bursts = std::move(bursts);
  ps->looping = looping;
  return ps;
}
}  // namespace

TEST(ParticleSystem, NonLoopingIsAliveForItsCycleAndItsLastParticles) {
  struct Case {
    const char* what;
    float rate;
    std::vector<ParticleBurst> bursts;
    double aliveAt, deadAt;  // seconds after Play
  };
  // Cycle 1 s, particles live 0.5 s.
  const Case cases[] = {
      {"burst at the start: the cycle outlasts it", 0.0f, {{0.0f, 5}}, 0.95, 1.05},
      {"late burst", 0.0f, {{0.9f, 5}}, 1.35, 1.45},
      {"steady rate", 20.0f, {}, 1.40, 1.55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world{World::Options::InMemory()};
    auto* ps = Effect(world.CreateNode("boom"), 1.0f, 0.5f, c.rate, c.bursts);
    ASSERT_TRUE(ps->isPlaying()) << "plays on awake";
    world.RunSeconds(c.aliveAt);
    EXPECT_TRUE(ps->IsAlive());
    world.RunSeconds(c.deadAt - c.aliveAt);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
  }
}

TEST(ParticleSystem, BurstsRepeatEachLoopedCycle) {
  World world{World::Options::InMemory()};
  auto* ps = Effect(world.CreateNode("fountain"), 0.5f, 10.0f, 0.0f, {{0.0f, 3}, {0.25f, 1}}, true);
  world.RunSeconds(1.1);
  EXPECT_EQ(ps->particleCount(), 3 * 3 + 2);  // cycles at 0, 0.5 and 1.0
}

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesFinish) {
  World world{World::Options::InMemory()};
  auto* ps = Effect(world.CreateNode("hole"), 5.0f, 1.0f, 10.0f, {}, true);
  world.RunSeconds(0.5);
  const int count = ps->particleCount();
  ASSERT_GT(count, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  world.RunSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), count);
  world.RunSeconds(0.8);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  world.Step();
  EXPECT_TRUE(ps->isEmitting());
}

TEST(ParticleSystem, ChildrenPlayStopAndKeepTheParentAlive) {
  World world{World::Options::InMemory()};
  Node* root = world.CreateNode("confetti");
  auto* parent = Effect(root, 0.1f, 0.1f, 0.0f, {{0.0f, 1}});
  auto* child = Effect(root->CreateChild("sparks"), 0.1f, 2.0f, 0.0f, {{0.0f, 4}});
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  world.RunSeconds(0.5);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true)) << "the child's particles still fly";
  parent->Clear();
  EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticleSystem, TimeScaleZeroFreezesIt) {
  World world{World::Options::InMemory()};
  auto* ps = Effect(world.CreateNode("boom"), 1.0f, 0.5f, 0.0f, {{0.0f, 2}});
  world.Step();
  world.time().timeScale = 0.0f;
  world.RunSeconds(3.0);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST(TrailRenderer, KeepsRecentPositionsUntilCleared) {
  World world{World::Options::InMemory()};
  Node* bullet = world.CreateNode("bullet");
  auto* trail = bullet->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 30; ++i) {
    bullet->SetPosition(Vec3(0.0f, 0.0f, static_cast<float>(i)));
    world.Step();
  }
  ASSERT_FALSE(trail->positions().empty());
  EXPECT_EQ(trail->positions().back().position.z, 29.0f);
  EXPECT_LE(trail->positions().size(), 7u) << "points older than 0.1 s are gone";
  trail->Clear();
  trail->SetEnabled(false);
  world.RunFrames(5);
  EXPECT_TRUE(trail->positions().empty()) << "a switched-off trail records nothing";
}

TEST(ParticleSystem, GravityBendsTheFlightAndTheDrawnLookChangesNothingElse) {
  World world{World::Options::InMemory()};
  auto* plain = Effect(world.CreateNode("plain"), 1.0f, 2.0f, 0.0f, {{0.0f, 6}});
  auto* looked = Effect(world.CreateNode("looked"), 1.0f, 2.0f, 0.0f, {{0.0f, 6}});
  looked->gravity = 4.0f;
  looked->look = ParticleLook::Puff;
  looked->endSize = 3.0f;
  looked->fadeToEndColor = true;
  looked->endColor = Color(0.0f);
  world.RunSeconds(0.5);
  ASSERT_EQ(plain->particleCount(), 6);
  ASSERT_EQ(looked->particleCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const Particle& a = plain->particles()[static_cast<size_t>(i)];
    const Particle& b = looked->particles()[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(b.position.x, a.position.x);
    EXPECT_FLOAT_EQ(b.position.z, a.position.z);
    // Half a second under 4 units/s^2 drops it about half a unit.
    EXPECT_NEAR(a.position.y - b.position.y, 0.5f, 0.1f);
    EXPECT_NEAR(a.velocity.y - b.velocity.y, 2.0f, 0.1f);  // less the frame it was made in
    // Size and colour over the life are drawn only: the particle keeps its start.
    EXPECT_EQ(b.size, a.size);
    EXPECT_EQ(b.color, a.color);
  }
  world.RunSeconds(2.0);
  EXPECT_TRUE(looked->isStopped()) << "the look does not lengthen a life";
}
