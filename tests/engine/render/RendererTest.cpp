// Materials: a renderer's own copy against the shared original.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {
const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

class SharedMaterial : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = MakeMaterial("DinoSkin", Color(0.2f, 0.8f, 0.3f, 1.0f));
    skin->SetTexture(Material::kMainTexture, "dino_skin");
    Resources::Register("Test/Unit", [skin = skin](Node& root) {
      root.CreateChild("model")->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(skin);
    });
  }
  void TearDown() override { Resources::Clear(); }
  SkinnedMeshRenderer* Spawn() {
    return world.Instantiate("Test/Unit")->GetComponentInChildren<SkinnedMeshRenderer>();
  }
  World world{World::Options::InMemory()};
  std::shared_ptr<Material> skin;
};
}  // namespace

TEST_F(SharedMaterial, GreyingOneUnitLeavesTheOthersAndTheOriginal) {
  SkinnedMeshRenderer* a = Spawn();
  SkinnedMeshRenderer* b = Spawn();
  ASSERT_EQ(a->sharedMaterial(), skin);
  Material* own = a->material();
  EXPECT_NE(own, skin.get());
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial().get(), own);
  EXPECT_EQ(own->mainTexture(), "dino_skin") << "the copy starts as the original";
  own->SetColor(kGrey);
  EXPECT_EQ(b->material()->color(), skin->color());
  EXPECT_EQ(skin->color(), Color(0.2f, 0.8f, 0.3f, 1.0f));
}

TEST_F(SharedMaterial, ACloneOfAGreyedUnitGetsItsOwnCopy) {
  SkinnedMeshRenderer* a = Spawn();
  a->material()->SetColor(kGrey);
  auto* clone = world.Instantiate(a->node()->parent())->GetComponentInChildren<SkinnedMeshRenderer>();
  EXPECT_EQ(clone->material()->color(), kGrey);
  clone->material()->SetColor(Color(1.0f));
  EXPECT_EQ(a->material()->color(), kGrey);
}

TEST_F(SharedMaterial, SharedChangesShowEverywhere) {
  SkinnedMeshRenderer* a = Spawn();
  a->sharedMaterial()->SetTextureOffset(Material::kMainTexture, Vec2(-0.5f, 0.5f));
  EXPECT_EQ(Spawn()->sharedMaterial()->GetTextureOffset("_BaseMap"), Vec2(-0.5f, 0.5f));
}

TEST(Material, PropertiesReadTheirDefaultsUntilSet) {
  Material m("Dissolve");
  EXPECT_EQ(m.color(), Color(1.0f));
  EXPECT_EQ(m.GetFloat("_dissolve"), 0.0f);
  EXPECT_FALSE(m.HasProperty("_dissolve"));
  EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vec2(1.0f));
  m.SetFloat("_dissolve", 0.75f);
  EXPECT_EQ(m.GetFloat("_dissolve"), 0.75f);
  EXPECT_TRUE(m.HasProperty("_dissolve"));
}

TEST(Renderer, MaterialOfABareRendererIsADefaultOne) {
  World world{World::Options::InMemory()};
  auto* r = world.CreateNode("cell")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  ASSERT_NE(r->material(), nullptr);
  EXPECT_EQ(r->material()->color(), Color(1.0f));
}
