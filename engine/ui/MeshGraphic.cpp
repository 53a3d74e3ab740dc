#include "engine/ui/MeshGraphic.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const MeshBuilder& MeshGraphic::mesh() {
  if (dirty_) Rebuild();
  return mesh_;
}

void MeshGraphic::Rebuild() {
  // Cleared before populating, so a change made inside OnPopulateMesh stays pending.
  dirty_ = false;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
}

void MeshGraphic::SetVerticesDirty() {
  dirty_ = true;
  if (node() && node()->world() && !node()->isPrototype()) node()->world()->GetService<EventSystem>().QueueRebuild(this);
}

void MeshGraphic::OnPopulateMesh(MeshBuilder& mb) {
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  const Color32 c = MeshBuilder::ToColor32(color_);
  mb.AddVert({r.x, r.y, 0.0f}, c, {0.0f, 0.0f});
  mb.AddVert({r.x, r.y + r.height, 0.0f}, c, {0.0f, 1.0f});
  mb.AddVert({r.x + r.width, r.y + r.height, 0.0f}, c, {1.0f, 1.0f});
  mb.AddVert({r.x + r.width, r.y, 0.0f}, c, {1.0f, 0.0f});
  // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
  mb.AddTriangle(0, 1, 2);
  mb.AddTriangle(2, 3, 0);
}

}  // namespace eng
