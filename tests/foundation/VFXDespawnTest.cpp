// Pooled effects go back to their pool when their particles have finished.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Particles.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/VFXDespawn.h"

using namespace eng;

namespace {

TEST(VFXDespawnTest, EffectReturnsWhenItsSystemAndChildrenHaveFinished) {
  World world(World::Options::InMemory());
  Resources::Clear();
  Resources::Register("HitEffect", [](Node& root) {
    ParticleSystem* ps = root.AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.3f;
    ParticleSystem* spark = root.CreateChild("spark")->AddComponent<ParticleSystem>();
    spark->looping = false;
    spark->duration = 0.2f;
    spark->startLifetime = 1.0f;  // the child outlives the parent's particles
    root.AddComponent<VFXDespawn>();
  });
  ObjectPoolManager* pools = world.CreateNode("pools")->AddComponent<ObjectPoolManager>();
  Node* fx = pools->Spawn("HitEffect", Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f);
  ASSERT_NE(fx, nullptr);

  world.RunSeconds(0.7);
  EXPECT_TRUE(fx->activeSelf()) << "the child system still has particles";
  world.RunSeconds(1.0);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(pools->objectPoolDic[0].second->poolQueue.size(), 1u);
  Resources::Clear();
}

}  // namespace
