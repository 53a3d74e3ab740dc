// Which meshes the window draws one-sided: closed solids whose faces all turn
// one way. A mesh taken for closed when it is not shows holes where its far
// side should be; the models taken for open cost the software renderer their
// hidden halves in every frame of a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/ClosedMesh.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/DinosaurKinds.h"
#include "content/ShapeMesh.h"
#include "content/TemplateData.h"
#include "engine/Engine.h"

namespace {

using eng::PrimitiveType;
using content::detail::AppendPrimitive;
using content::detail::ShapeTransform;

int Winding(const eng::Mesh& m) { return app::ClosedWinding(m.vertices, m.indices); }

eng::Mesh Shape(PrimitiveType type, eng::Vec3 size = eng::Vec3(1.0f), eng::Vec3 euler = eng::Vec3(0.0f),
                eng::Vec3 at = eng::Vec3(0.0f)) {
  eng::Mesh m;
  AppendPrimitive(m, type, ShapeTransform(type, at, euler, size));
  return m;
}

void Append(eng::Mesh& to, const eng::Mesh& part, bool reversed = false) {
  const auto base = static_cast<uint32_t>(to.vertices.size());
  to.vertices.insert(to.vertices.end(), part.vertices.begin(), part.vertices.end());
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    if (reversed)
      to.indices.insert(to.indices.end(), {base + a, base + c, base + b});
    else
      to.indices.insert(to.indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace

TEST(ClosedMesh, TheBakedShapesAreClosedAndWindAlike) {
  const int sphere = Winding(Shape(PrimitiveType::Sphere));
  ASSERT_NE(sphere, 0);
  struct Case {
    const char* what;
    PrimitiveType type;
    eng::Vec3 size, euler;
  };
  // The small ones (eyes, knobs, spikes) are cut coarser; the seams and poles repeat their corners.
  const Case cases[] = {
      {"box", PrimitiveType::Box, {0.4f, 0.6f, 0.2f}, {0, 0, 0}},
      {"sphere", PrimitiveType::Sphere, {0.4f, 0.6f, 0.2f}, {10, 20, 30}},
      {"small sphere", PrimitiveType::Sphere, {0.05f, 0.05f, 0.05f}, {0, 0, 0}},
      {"capsule", PrimitiveType::Capsule, {0.2f, 1.0f, 0.4f}, {90, 0, 0}},
      {"small capsule", PrimitiveType::Capsule, {0.04f, 0.1f, 0.04f}, {0, 0, 0}},
      {"cylinder", PrimitiveType::Cylinder, {0.2f, 1.0f, 0.4f}, {0, 45, 0}},
      {"cone", PrimitiveType::Cone, {0.2f, 1.0f, 0.2f}, {0, 0, 180}},
      {"small cone", PrimitiveType::Cone, {0.03f, 0.08f, 0.03f}, {30, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Winding(Shape(c.type, c.size, c.euler)), sphere) << c.what;

  // Many shapes in one mesh, touching and apart, as a model bakes them.
  eng::Mesh model;
  Append(model, Shape(PrimitiveType::Capsule, {0.3f, 1.0f, 0.3f}, {90, 0, 0}));
  Append(model, Shape(PrimitiveType::Sphere, {0.3f, 0.3f, 0.3f}, {0, 0, 0}, {0, 0.2f, 0.5f}));
  Append(model, Shape(PrimitiveType::Cone, {0.1f, 0.2f, 0.1f}, {0, 0, 0}, {0, 0.45f, 0.5f}));
  Append(model, Shape(PrimitiveType::Box, {0.1f, 0.4f, 0.1f}, {0, 0, 0}, {0.2f, -0.3f, 0}));
  EXPECT_EQ(Winding(model), sphere) << "a model";

  // Mirrored, every face turns the other way.
  eng::Mesh mirrored;
  AppendPrimitive(mirrored, PrimitiveType::Capsule, glm::scale(eng::Mat4(1.0f), eng::Vec3(-1.0f, 1.0f, 1.0f)));
  EXPECT_EQ(Winding(mirrored), -sphere) << "a mirrored capsule";
}

// Any doubt leaves the mesh two-sided, as it is drawn when open.
TEST(ClosedMesh, OpenOrMixedMeshesAreNotClosed) {
  eng::Mesh lidless = Shape(PrimitiveType::Box);
  lidless.indices.resize(lidless.indices.size() - 6);  // one face short

  eng::Mesh oneTurned;  // two parts, one wound the other way
  Append(oneTurned, Shape(PrimitiveType::Sphere));
  Append(oneTurned, Shape(PrimitiveType::Box, eng::Vec3(0.5f), eng::Vec3(0.0f), {2, 0, 0}), true);

  eng::Mesh flat;  // a plane: one square of two triangles
  flat.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  flat.indices = {0, 2, 1, 0, 3, 2};
  eng::Mesh bothWays = flat;  // a card, its faces back to back: every edge goes both ways, around nothing
  bothWays.indices.insert(bothWays.indices.end(), {0, 1, 2, 0, 2, 3});

  eng::Mesh badIndex = Shape(PrimitiveType::Box);
  badIndex.indices.back() = 1000;

  eng::Mesh noArea;  // only triangles without area
  noArea.vertices = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  noArea.indices = {0, 1, 2};

  const std::pair<const char*, const eng::Mesh*> cases[] = {
      {"a box without a face", &lidless}, {"a part turned inside out", &oneTurned}, {"a card", &bothWays},
      {"a plane", &flat},                 {"an index past the corners", &badIndex}, {"no area", &noArea},
  };
  for (const auto& [what, mesh] : cases) EXPECT_EQ(Winding(*mesh), 0) << what;
  EXPECT_EQ(app::ClosedWinding({}, {}), 0) << "nothing";
}

// Every kind's model is closed, so the battle's thirty units are drawn one-sided.
TEST(ClosedMesh, EveryKindsModelIsClosed) {
  eng::Resources::Clear();
  content::RegisterContentTemplates();
  auto catalog = content::LoadDinosaurCatalog(content::ContentDir(), nullptr);
  ASSERT_TRUE(catalog);
  const int sphere = Winding(Shape(PrimitiveType::Sphere));
  ASSERT_NE(sphere, 0);
  for (const content::DinosaurKind& kind : catalog->kinds) {
    eng::Node* proto = eng::Resources::Load(kind.resource);
    ASSERT_NE(proto, nullptr) << kind.resource;
    int checked = 0;
    for (eng::Renderer* r : proto->GetComponentsInChildren<eng::Renderer>(true)) {
      // The body is a skinned renderer and the parts plain ones: both are drawn one-sided when closed.
      std::shared_ptr<const eng::Mesh> mesh;
      if (auto* m = dynamic_cast<eng::MeshRenderer*>(r); m && m->primitive == PrimitiveType::Custom) mesh = m->mesh;
      if (auto* s = dynamic_cast<eng::SkinnedMeshRenderer*>(r); s && s->primitive == PrimitiveType::Custom) mesh = s->mesh;
      if (!mesh) continue;
      ++checked;
      EXPECT_EQ(Winding(*mesh), sphere) << kind.resource << " " << r->node()->name();
    }
    EXPECT_GT(checked, 0) << kind.resource << " has no baked mesh to check";
  }
  eng::Resources::Clear();
}
