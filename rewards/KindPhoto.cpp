#include "rewards/KindPhoto.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

std::map<std::string, std::vector<KindPhoto::Shape>>& KindPhoto::Pictures() {
  static std::map<std::string, std::vector<Shape>> pictures;
  return pictures;
}

void KindPhoto::Register(const std::string& name, std::vector<Shape> shapes) { Pictures()[name] = std::move(shapes); }

const std::vector<KindPhoto::Shape>* KindPhoto::Find(const std::string& name) {
  auto it = Pictures().find(name);
  return it == Pictures().end() ? nullptr : &it->second;
}

void KindPhoto::Clear() { Pictures().clear(); }

void KindPhoto::SetPhoto(const std::string& name) {
  if (name == photo_) return;
  photo_ = name;
  SetVerticesDirty();
}

void KindPhoto::OnPopulateMesh(eng::MeshBuilder& mb) {
  mb.Clear();
  const std::vector<Shape>* shapes = Find(photo_);
  const eng::RectTransform* rt = rectTransform();
  if (!shapes || !rt) return;
  // The unit square fitted into the rectangle, centred, keeping its proportions.
  const eng::Rect r = rt->rect();
  const float side = std::min(r.width, r.height);
  const eng::Vec2 origin(r.x + (r.width - side) / 2.0f, r.y + (r.height - side) / 2.0f);
  const eng::Vec4 tint = drawnColor();
  for (const Shape& s : *shapes) {
    if (s.outline.size() < 3) continue;
    const eng::Color32 c = eng::MeshBuilder::ToColor32(s.color * tint);
    const int base = mb.currentVertCount();
    for (const eng::Vec2& p : s.outline) {
      const eng::Vec2 q = origin + p * side;
      mb.AddVert({q.x, q.y, 0.0f}, c, p);
    }
    for (int i = 1; i + 1 < static_cast<int>(s.outline.size()); ++i) mb.AddTriangle(base, base + i, base + i + 1);
  }
}
