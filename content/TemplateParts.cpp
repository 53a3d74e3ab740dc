/*
 * Turns plain values into ready child nodes: coloured primitives, and canvases with text that
 * stand in the world. Each builder hangs its node under the parent it is given, so positions and
 * scales are local to that parent, and returns the part a caller may still want to adjust. A
 * canvas is made first and its text afterwards, because the text takes its area from the canvas
 * rectangle.
 */
#include "content/TemplateParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::detail {

namespace {
constexpr float kUiUnitsPerWorldUnit = 100.0f;
}

eng::MeshRenderer* AddShape(eng::Node& parent, const std::string& name, eng::PrimitiveType type, const eng::Vec3& position,
                            const eng::Vec3& scale, const eng::Color& color, const eng::Vec3& euler) {
  eng::Node* n = parent.CreateChild(name);
  n->SetLocalPosition(position);
  n->SetLocalEulerAngles(euler);
  n->SetLocalScale(scale);
  auto* r = n->AddComponent<eng::MeshRenderer>();
  r->primitive = type;
  r->SetSharedMaterial(eng::MakeMaterial(name, color));
  return r;
}

eng::Vec3 PrimitiveScale(eng::PrimitiveType type, const eng::Vec3& size) {
  // These two are 2 high at scale 1, so a size of {1, 3, 1} needs a scale of {1, 1.5, 1}.
  if (type == eng::PrimitiveType::Capsule || type == eng::PrimitiveType::Cylinder) return {size.x, size.y * 0.5f, size.z};
  return size;
}

eng::PrimitiveType PrimitiveFromName(const std::string& shape) {
  if (shape == "sphere") return eng::PrimitiveType::Sphere;
  if (shape == "capsule") return eng::PrimitiveType::Capsule;
  if (shape == "cylinder") return eng::PrimitiveType::Cylinder;
  if (shape == "cone") return eng::PrimitiveType::Cone;
  return eng::PrimitiveType::Box;
}

eng::Node* AddWorldCanvas(eng::Node& parent, const std::string& name, const eng::Vec3& position, eng::Vec2 size) {
  eng::Node* n = parent.CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  // A 2 by 1 canvas gets a 200 by 100 rectangle here; the 0.01 scale below brings it back to 2 by
  // 1 in the parent's space. Both use the same constant and must change together.
  rt->SetSizeDelta(size * kUiUnitsPerWorldUnit);
  n->SetLocalPosition(position);
  n->SetLocalScale(eng::Vec3(1.0f / kUiUnitsPerWorldUnit));
  auto* canvas = n->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::WorldSpace;
  return n;
}

eng::Text* AddCanvasText(eng::Node& canvas, const std::string& name, const std::string& text, int fontSize,
                         const eng::Color& color) {
  eng::Node* n = canvas.CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on the parent's corners, the size is a difference from the parent's, so zero
  // means an exact fit.
  rt->SetSizeDelta({0.0f, 0.0f});
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = fontSize;
  t->alignment = eng::Text::Alignment::MiddleCenter;
  // Tags inside the text are shown as typed instead of being read as formatting.
  t->richText = false;
  t->raycastTarget = false;
  t->SetColor(color);
  t->SetText(text);
  return t;
}

}  // namespace content::detail
