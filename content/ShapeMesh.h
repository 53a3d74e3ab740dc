// Bakes a model's simple shapes into a few meshes: one per colour, so a model
// made of thirty shapes costs the renderer a handful of draws instead of
// thirty. The shapes are the front end's primitives at the same unit sizes
// (content/TemplateParts.h), tessellated a little coarser, with smooth normals
// on the curved ones. Internal to content/.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

namespace content::detail {

// How finely a curved shape is cut: `segments` around it, `rings` pole to
// pole (spheres and capsules; made even, at least 2).
struct Tessellation {
  int segments = 12;
  int rings = 8;
};

// The cut of a shape of largest extent `extent` in its model's units: small
// ones (under 0.16) half as fine.
Tessellation ShapeTessellation(float extent);

// The cut of a unit's shape of largest extent `worldExtent` in the world:
// small ones (eyes, claws, spikes) half as fine, middling ones (limbs,
// necks, heads of the small kinds) a little coarser than the big ones.
Tessellation UnitTessellation(float worldExtent);

// Adds `type` at unit size, placed by `xform`, to `mesh`, cut by
// ShapeTessellation of its size. Plane, Quad and Custom add nothing.
void AppendPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform);

// The same, cut as `cut` says rather than by its size.
void AppendPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform, Tessellation cut);

// A unit model's shape, cut by UnitTessellation of its size in the world
// (its size in the model times `modelScale`, the template's scale).
void AppendUnitPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform, float modelScale);

// The transform of a shape of `size` (data extents, see PrimitiveScale) at
// `position` with Euler angles `euler`, in its parent's space.
eng::Mat4 ShapeTransform(eng::PrimitiveType type, const eng::Vec3& position, const eng::Vec3& euler,
                         const eng::Vec3& size);

// A shape for AddBakedShapes: a primitive of data extents `size` (see
// PrimitiveScale) at `position`, turned by Euler angles `euler`.
struct BakedShape {
  eng::PrimitiveType type = eng::PrimitiveType::Box;
  eng::Vec3 position{0.0f};
  eng::Vec3 size{1.0f};
  eng::Color color{1.0f};
  eng::Vec3 euler{0.0f};
};

// The meshes of `shapes`, one per colour in order of first use.
std::vector<std::pair<eng::Color, std::shared_ptr<eng::Mesh>>> BakeByColour(const std::vector<BakedShape>& shapes);

// A child of `parent` with a MeshRenderer drawing `mesh` in its own shared material of `color`.
eng::Node* AddMeshChild(eng::Node& parent, const std::string& name, std::shared_ptr<const eng::Mesh> mesh,
                        const eng::Color& color);

// Bakes `shapes` into one MeshRenderer child of `parent` per colour (named
// `name` and the colour's number, in order of first use), each with its own
// shared material; returns the children.
std::vector<eng::Node*> AddBakedShapes(eng::Node& parent, const std::string& name, const std::vector<BakedShape>& shapes);

}  // namespace content::detail
