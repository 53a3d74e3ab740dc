// The dinosaur models as the window draws them: each kind's shapes baked into
// a few meshes that stand under its life bar, the baked primitives the size
// the data gives, and the flying kinds' wings beating while they live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/DinosaurKinds.h"
#include "content/ShapeMesh.h"
#include "content/TemplateData.h"
#include "engine/Engine.h"

namespace {

using eng::PrimitiveType;

struct Bounds {
  eng::Vec3 lo{1e9f}, hi{-1e9f};
  void Add(const eng::Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// Bounds of every mesh under `model` in the model's space, wings included or not.
Bounds ModelBounds(eng::Node& model, bool withWings) {
  Bounds b;
  const eng::Mat4 toModel = model.worldToLocal();
  for (eng::Renderer* r : model.GetComponentsInChildren<eng::Renderer>(true)) {
    if (!withWings && r->node()->parent() != &model) continue;
    const eng::Mesh* mesh = nullptr;
    if (auto* m = dynamic_cast<eng::MeshRenderer*>(r)) mesh = m->mesh.get();
    if (auto* s = dynamic_cast<eng::SkinnedMeshRenderer*>(r)) mesh = s->mesh.get();
    if (!mesh) continue;
    const eng::Mat4 xf = toModel * r->node()->localToWorld();
    for (const eng::Vec3& v : mesh->vertices) b.Add(eng::Vec3(xf * eng::Vec4(v, 1.0f)));
  }
  return b;
}

class Models : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::Clear();
    content::RegisterContentTemplates();
    auto c = content::LoadDinosaurCatalog(content::ContentDir(), nullptr);
    ASSERT_TRUE(c);
    catalog = *c;
  }
  void TearDown() override { eng::Resources::Clear(); }

  content::DinosaurCatalog catalog;
  eng::World world{eng::World::Options::InMemory()};
};

}  // namespace

// A battle draws up to thirty units: each must cost a handful of draws, and
// its life bar must not sink into it.
TEST_F(Models, EveryKindIsAFewMeshesBelowItsLifeBar) {
  constexpr size_t kMaxGroundDraws = 8, kMaxFlyingDraws = 10;
  for (const content::DinosaurKind& kind : catalog.kinds) {
    SCOPED_TRACE(kind.resource);
    eng::Node* proto = eng::Resources::Load(kind.resource);
    ASSERT_NE(proto, nullptr);
    eng::Node* model = proto->Find(content::kDinosaurModelName);
    ASSERT_NE(model, nullptr);
    const auto renderers = model->GetComponentsInChildren<eng::Renderer>(true);
    EXPECT_LE(renderers.size(), kind.isFireDragon ? kMaxFlyingDraws : kMaxGroundDraws);
    std::printf("%-15s %2zu draws\n", kind.resource.c_str(), renderers.size());
    const Bounds b = ModelBounds(*model, false);
    ASSERT_LT(b.lo.y, b.hi.y) << "an empty model";
    EXPECT_LT(b.hi.y, kind.lifeBar.holderLocalPosition.y) << "the model's top reaches its life bar";
    if (!kind.isFireDragon) {
      EXPECT_NEAR(b.lo.y, 0.0f, 0.05f) << "ground kinds stand on their feet";
    }
  }
}

// A battle stands thirty units and the software renderer sets up every
// triangle they send, facing or not: a model's triangles are a budget, and a
// triangle without area (a sphere's pole) is setup spent on nothing.
TEST_F(Models, EveryKindStaysWithinItsTriangleBudget) {
  constexpr size_t kMaxTriangles = 2000;
  size_t heaviest = 0;
  for (const content::DinosaurKind& kind : catalog.kinds) {
    SCOPED_TRACE(kind.resource);
    eng::Node* proto = eng::Resources::Load(kind.resource);
    ASSERT_NE(proto, nullptr);
    size_t triangles = 0, flat = 0;
    for (eng::Renderer* r : proto->GetComponentsInChildren<eng::Renderer>(true)) {
      const eng::Mesh* mesh = nullptr;
      if (auto* m = dynamic_cast<eng::MeshRenderer*>(r)) mesh = m->mesh.get();
      if (auto* s = dynamic_cast<eng::SkinnedMeshRenderer*>(r)) mesh = s->mesh.get();
      if (!mesh) continue;
      triangles += mesh->indices.size() / 3;
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const eng::Vec3& a = mesh->vertices[mesh->indices[i]];
        const eng::Vec3 area = glm::cross(mesh->vertices[mesh->indices[i + 1]] - a, mesh->vertices[mesh->indices[i + 2]] - a);
        if (glm::length(area) <= 1e-9f) ++flat;
      }
    }
    EXPECT_LE(triangles, kMaxTriangles);
    EXPECT_EQ(flat, 0u) << "triangles without area";
    heaviest = std::max(heaviest, triangles);
    std::printf("%-15s %4zu triangles\n", kind.resource.c_str(), triangles);
  }
  std::printf("heaviest model: %zu triangles\n", heaviest);
}

// Baked shapes fill the extents the data gives them, as the front end's primitives do.
TEST_F(Models, BakedShapesFillTheirDataExtents) {
  struct Case {
    PrimitiveType type;
    eng::Vec3 size, position, euler;
    eng::Vec3 lo, hi;  // expected bounds
  };
  const Case cases[] = {
      {PrimitiveType::Box, {0.4f, 0.6f, 0.2f}, {1, 2, 3}, {0, 0, 0}, {0.8f, 1.7f, 2.9f}, {1.2f, 2.3f, 3.1f}},
      {PrimitiveType::Sphere, {0.4f, 0.6f, 0.2f}, {0, 0, 0}, {0, 0, 0}, {-0.2f, -0.3f, -0.1f}, {0.2f, 0.3f, 0.1f}},
      // Capsules and cylinders: y is the whole height, caps included.
      {PrimitiveType::Capsule, {0.2f, 1.0f, 0.2f}, {0, 0.5f, 0}, {0, 0, 0}, {-0.1f, 0.0f, -0.1f}, {0.1f, 1.0f, 0.1f}},
      {PrimitiveType::Cylinder, {0.2f, 1.0f, 0.4f}, {0, 0, 0}, {0, 0, 0}, {-0.1f, -0.5f, -0.2f}, {0.1f, 0.5f, 0.2f}},
      {PrimitiveType::Cone, {0.2f, 1.0f, 0.2f}, {0, 0, 0}, {0, 0, 0}, {-0.1f, -0.5f, -0.1f}, {0.1f, 0.5f, 0.1f}},
      // A capsule lying along z, as the bodies do.
      {PrimitiveType::Capsule, {0.2f, 1.0f, 0.4f}, {0, 0, 0}, {90, 0, 0}, {-0.1f, -0.2f, -0.5f}, {0.1f, 0.2f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    eng::Mesh mesh;
    content::detail::AppendPrimitive(mesh, c.type, content::detail::ShapeTransform(c.type, c.position, c.euler, c.size));
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_LT(*std::max_element(mesh.indices.begin(), mesh.indices.end()), mesh.vertices.size());
    Bounds b;
    for (const eng::Vec3& v : mesh.vertices) b.Add(v);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.lo[k], c.lo[k], 2e-3f) << "axis " << k;
      EXPECT_NEAR(b.hi[k], c.hi[k], 2e-3f) << "axis " << k;
    }
    for (const eng::Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
  }
}

// The flying kinds' wings beat about their shoulders, mirrored, and fold in
// death; the ground kinds have none.
TEST_F(Models, WingsBeatWhileAliveAndFoldInDeath) {
  for (const content::DinosaurKind& kind : catalog.kinds) {
    SCOPED_TRACE(kind.resource);
    eng::Node* unit = world.Instantiate(kind.resource);
    ASSERT_NE(unit, nullptr);
    eng::Node* model = unit->Find(content::kDinosaurModelName);
    ASSERT_NE(model, nullptr);
    std::vector<eng::Node*> wings;
    for (auto& c : model->children())
      if (c->name().rfind(content::kWingPrefix, 0) == 0) wings.push_back(c.get());
    if (!kind.isFireDragon) {
      EXPECT_TRUE(wings.empty());
      world.Destroy(unit);
      continue;
    }
    ASSERT_EQ(wings.size(), 2u);
    auto angle = [](eng::Node* w) {
      const eng::Vec3 tip = w->localRotation() * eng::Vec3(w->localPosition().x < 0 ? -1.0f : 1.0f, 0.0f, 0.0f);
      return glm::degrees(std::asin(std::clamp(tip.y, -1.0f, 1.0f)));  // above level, each wing outward
    };
    float lowest = 90.0f, highest = -90.0f;
    for (int i = 0; i < 30; ++i) {
      world.RunSeconds(0.02);
      EXPECT_NEAR(angle(wings[0]), angle(wings[1]), 0.5f) << "the two wings beat together";
      lowest = std::min(lowest, angle(wings[0]));
      highest = std::max(highest, angle(wings[0]));
    }
    EXPECT_GT(highest - lowest, 30.0f) << "the wings beat";
    unit->GetComponent<eng::Animator>()->Play("Die");
    world.RunSeconds(0.5);
    const float folded = angle(wings[0]);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(angle(wings[0]), folded) << "dead wings are still";
    EXPECT_LT(folded, lowest) << "and hang folded";
    world.Destroy(unit);
  }
}
