// Small building blocks shared by the template builders: coloured primitive
// shapes, world-space canvases and conversions from the readers' plain types.
// Internal to content/.
#pragma once

#include <string>

#include "content/ContentTypes.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

namespace eng {
class Text;
}

namespace content::detail {

inline eng::Vec3 ToEng(const Vec3& v) { return {v.x, v.y, v.z}; }
inline eng::Color ToEng(const Color& c) { return {c[0], c[1], c[2], c[3]}; }

// A child carrying a MeshRenderer of the primitive with its own material.
eng::MeshRenderer* AddShape(eng::Node& parent, const std::string& name, eng::PrimitiveType type, const eng::Vec3& position,
                            const eng::Vec3& scale, const eng::Color& color, const eng::Vec3& euler = eng::Vec3(0.0f));

// Scale that gives a primitive the extents of a data part: boxes, spheres and
// cones are unit sized, capsules and cylinders are 2 high (x/z = diameter, y = height).
eng::Vec3 PrimitiveScale(eng::PrimitiveType type, const eng::Vec3& size);
// "box" | "sphere" | "capsule" | "cylinder" | "cone"; a box for anything else.
eng::PrimitiveType PrimitiveFromName(const std::string& shape);

// World-space canvas child of `size` world units (100 UI units per world unit).
eng::Node* AddWorldCanvas(eng::Node& parent, const std::string& name, const eng::Vec3& position, eng::Vec2 size);
// A text filling its (UI) parent.
eng::Text* AddCanvasText(eng::Node& canvas, const std::string& name, const std::string& text, int fontSize,
                         const eng::Color& color);

}  // namespace content::detail
