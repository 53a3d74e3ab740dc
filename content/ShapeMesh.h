// Bakes a model's simple shapes into a few meshes: one per colour, so a model
// made of thirty shapes costs the renderer a handful of draws instead of
// thirty. The shapes are the front end's primitives at the same unit sizes
// (content/TemplateParts.h), tessellated a little coarser, with smooth normals
// on the curved ones. Internal to content/.
#pragma once

#include <memory>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace content::detail {

// Adds `type` at unit size, placed by `xform`, to `mesh`. Plane, Quad and
// Custom add nothing.
void AppendPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform);

// The transform of a shape of `size` (data extents, see PrimitiveScale) at
// `position` with Euler angles `euler`, in its parent's space.
eng::Mat4 ShapeTransform(eng::PrimitiveType type, const eng::Vec3& position, const eng::Vec3& euler,
                         const eng::Vec3& size);

}  // namespace content::detail
