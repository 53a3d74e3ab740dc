/*
 * Draws flags as small three-stripe pictures and shows them on images. Paint turns a sprite name
 * into an id with IdOf and fetches the shared picture with PictureOf, so a name that is no flag
 * ends up with the first country's picture. SpriteName and IdOf are inverses and must keep the
 * same prefix.
 */
#include "arena/CountryFlags.h"

#include <array>
#include <charconv>

#include "engine/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

struct FlagLook {
  bool vertical;                       // stripes side by side rather than stacked
  std::array<std::array<uint8_t, 3>, 3> stripes;  // colours, left to right or top to bottom
};

// Made-up flags: only their difference matters.
const std::array<FlagLook, CountryFlags::kCount> kLooks = {{
    {true, {{{0, 85, 164}, {255, 255, 255}, {239, 65, 53}}}},
    {false, {{{0, 0, 0}, {221, 0, 0}, {255, 206, 0}}}},
    {true, {{{0, 146, 70}, {255, 255, 255}, {206, 43, 55}}}},
    {false, {{{255, 255, 255}, {0, 57, 166}, {213, 43, 30}}}},
    {false, {{{170, 21, 27}, {241, 191, 0}, {170, 21, 27}}}},
    {true, {{{0, 158, 96}, {255, 255, 255}, {255, 130, 0}}}},
    {false, {{{0, 56, 147}, {255, 209, 0}, {0, 56, 147}}}},
    {false, {{{255, 255, 255}, {220, 20, 60}, {255, 255, 255}}}},
    {true, {{{0, 122, 61}, {252, 209, 22}, {206, 17, 38}}}},
    {false, {{{255, 153, 51}, {255, 255, 255}, {19, 136, 8}}}},
    {false, {{{0, 155, 58}, {254, 223, 0}, {0, 39, 118}}}},
    {true, {{{0, 40, 104}, {255, 255, 255}, {0, 40, 104}}}},
}};

constexpr int kWidth = 30;   // pixels
constexpr int kHeight = 20;  // pixels

// Paints each pixel from the stripe its column or row falls in, fully opaque. Integer division
// picks the stripe: side by side, x = 9 gives 27 / 30 = 0 and x = 10 gives 1. Stacked, y = 0 gives
// 2 - 0 = 2, the bottom stripe, and y = 19 gives 2 - 57 / 20 = 0, the top one.
std::shared_ptr<const eng::Picture> Make(const FlagLook& look) {
  auto p = std::make_shared<eng::Picture>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Rows run bottom up: the first stacked stripe is the top one.
      const int band = look.vertical ? x * 3 / kWidth : 2 - y * 3 / kHeight;
      uint8_t* px = p->At(x, y);
      for (int c = 0; c < 3; ++c) px[c] = look.stripes[static_cast<size_t>(band)][static_cast<size_t>(c)];
      px[3] = 255;
    }
  return p;
}

}  // namespace

std::string CountryFlags::SpriteName(int id) { return "Flag" + std::to_string(id); }

// Accepts the prefix followed by a number below kCount and nothing else: "Flag7" gives 7, while
// "Flag", "Flag3x" and "Flag12" give -1. A number too large for an int is caught by ec.
int CountryFlags::IdOf(const std::string& sprite) {
  if (sprite.rfind("Flag", 0) != 0 || sprite.size() == 4) return -1;
  int id = -1;
  const char* b = sprite.data() + 4;
  const char* e = sprite.data() + sprite.size();
  auto [ptr, ec] = std::from_chars(b, e, id);
  if (ec != std::errc() || ptr != e || id < 0 || id >= kCount) return -1;
  return id;
}

std::shared_ptr<const eng::Picture> CountryFlags::PictureOf(int id) {
  // A function-local static: the pictures are made on the first call and the same ones are handed
  // out afterwards.
  static const auto all = [] {
    std::array<std::shared_ptr<const eng::Picture>, kCount> a;
    for (size_t i = 0; i < a.size(); ++i) a[i] = Make(kLooks[i]);
    return a;
  }();
  return all[static_cast<size_t>(id >= 0 && id < kCount ? id : 0)];
}

void CountryFlags::Paint(eng::Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  eng::Node* n = image->node();
  eng::Node* child = n->Find(kPictureChild);
  eng::RawImage* raw = child ? child->GetComponent<eng::RawImage>() : nullptr;
  // The child is built on the first paint; later paints find it and only change its texture.
  if (!raw) {
    child = n->CreateChild(kPictureChild);
    auto* rt = child->AddComponent<eng::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the child follow the image's full
    // rectangle.
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    raw = child->AddComponent<eng::RawImage>();
    // Keeps the overlay from taking clicks meant for what lies under it.
    raw->raycastTarget = false;
  }
  raw->texture = PictureOf(IdOf(sprite));
}
