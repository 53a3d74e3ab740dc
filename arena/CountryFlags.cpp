#include "arena/CountryFlags.h"

#include <algorithm>
#include <charconv>

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kAspect = 1.5f;    // a flag's width to its height
constexpr float kRowInset = 4.0f;  // UI units kept free above and below a row's flag
}  // namespace

std::string CountryFlags::SpriteName(int id) { return "Flag" + std::to_string(id); }

int CountryFlags::IdOf(const std::string& sprite) {
  if (sprite.rfind("Flag", 0) != 0 || sprite.size() == 4) return -1;
  int id = -1;
  const char* b = sprite.data() + 4;
  const char* e = sprite.data() + sprite.size();
  auto [ptr, ec] = std::from_chars(b, e, id);
  if (ec != std::errc() || ptr != e || id < 0 || id >= kCount) return -1;
  return id;
}

void CountryFlags::Paint(eng::Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  // The picture's colours multiply the image's: a tinted image would dye the flag.
  image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
}

void CountryFlags::PaintRow(eng::Image* row) {
  if (!row || IdOf(row->sprite()) < 0) return;
  eng::Node* n = row->node();
  if (n->Find(kPictureChild)) return;
  const auto* rowRect = n->GetComponent<eng::RectTransform>();
  const float h = std::max(0.0f, (rowRect ? rowRect->rect().height : 0.0f) - 2.0f * kRowInset);
  eng::Node* child = n->CreateChild(kPictureChild);
  auto* rt = child->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta({h * kAspect, h});
  rt->SetAnchoredPosition({0.0f, 0.0f});
  auto* flag = child->AddComponent<eng::Image>();
  flag->raycastTarget = false;
  Paint(flag, row->sprite());
  row->SetSprite("");
}
