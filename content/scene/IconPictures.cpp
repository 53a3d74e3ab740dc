// The icons the panels and the road name by picture (keys, video, coin,
// trophy, dice faces, the gate pictures...), drawn from a few flat shapes in
// the same registry as the kinds' and skins' photos. The image's colour
// multiplies the shapes' colours: light shapes take the layout's tint,
// dark ones stay dark.
#include <cmath>
#include <numbers>
#include <vector>

#include "content/scene/RewardScenes.h"
#include "rewards/KindPhoto.h"

namespace content {

namespace {

using Shape = KindPhoto::Shape;
using Shapes = std::vector<Shape>;

const eng::Vec4 kWhite{1.0f}, kShade{0.72f, 0.72f, 0.72f, 1.0f}, kDark{0.12f, 0.12f, 0.14f, 1.0f};

Shape Box(float x0, float y0, float x1, float y1, eng::Vec4 c) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c}; }

Shape Disc(float cx, float cy, float r, eng::Vec4 c, int n = 28) {
  Shape s{{}, c};
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    s.outline.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return s;
}

Shape Poly(std::vector<eng::Vec2> p, eng::Vec4 c) { return {std::move(p), c}; }

// A straight stroke of a width from a to b.
Shape Stroke(eng::Vec2 a, eng::Vec2 b, float width, eng::Vec4 c) {
  const eng::Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const eng::Vec2 n = len > 0.0f ? eng::Vec2(-d.y, d.x) / len * (width / 2.0f) : eng::Vec2(0.0f);
  return {{a + n, a - n, b - n, b + n}, c};
}

Shapes Key() {
  return {Disc(0.3f, 0.5f, 0.2f, kWhite), Disc(0.3f, 0.5f, 0.08f, kDark), Box(0.45f, 0.45f, 0.92f, 0.55f, kWhite),
          Box(0.72f, 0.3f, 0.8f, 0.45f, kWhite), Box(0.84f, 0.34f, 0.92f, 0.45f, kWhite)};
}

Shapes Video() {
  const eng::Vec4 red{0.9f, 0.2f, 0.2f, 1.0f};
  return {Box(0.08f, 0.22f, 0.92f, 0.78f, red), Poly({{0.4f, 0.34f}, {0.66f, 0.5f}, {0.4f, 0.66f}}, kWhite)};
}

Shapes Coin() {
  // A rim around a plain face: the counters' coin reads at a glance, its middle in the coin colour.
  return {Disc(0.5f, 0.5f, 0.46f, kShade), Disc(0.5f, 0.5f, 0.38f, kWhite)};
}

Shapes Trophy() {
  return {Poly({{0.22f, 0.82f}, {0.78f, 0.82f}, {0.7f, 0.5f}, {0.5f, 0.42f}, {0.3f, 0.5f}}, kWhite),
          Disc(0.2f, 0.68f, 0.09f, kShade), Disc(0.8f, 0.68f, 0.09f, kShade), Box(0.45f, 0.25f, 0.55f, 0.44f, kWhite),
          Box(0.3f, 0.12f, 0.7f, 0.25f, kShade)};
}

Shapes Energy() {
  return {Disc(0.5f, 0.5f, 0.46f, kShade),
          Poly({{0.56f, 0.9f}, {0.28f, 0.46f}, {0.48f, 0.46f}}, kWhite),
          Poly({{0.44f, 0.1f}, {0.52f, 0.54f}, {0.72f, 0.54f}}, kWhite),
          Box(0.4f, 0.44f, 0.6f, 0.56f, kWhite)};
}

Shapes CheckMark() {
  return {Stroke({0.12f, 0.5f}, {0.4f, 0.22f}, 0.16f, kWhite), Stroke({0.34f, 0.2f}, {0.9f, 0.8f}, 0.16f, kWhite)};
}

Shapes Pointer() { return {Poly({{0.1f, 0.9f}, {0.9f, 0.9f}, {0.5f, 0.1f}}, kWhite)}; }

Shapes Prize() {  // a gift box
  return {Box(0.15f, 0.12f, 0.85f, 0.62f, kWhite), Box(0.1f, 0.62f, 0.9f, 0.78f, kShade),
          Box(0.44f, 0.12f, 0.56f, 0.78f, kDark), Poly({{0.5f, 0.78f}, {0.28f, 0.95f}, {0.22f, 0.82f}}, kShade),
          Poly({{0.5f, 0.78f}, {0.78f, 0.82f}, {0.72f, 0.95f}}, kShade)};
}

Shapes Band() {  // a ribbon band with folded ends
  return {Poly({{0.0f, 0.3f}, {0.14f, 0.3f}, {0.14f, 0.7f}, {0.0f, 0.7f}, {0.07f, 0.5f}}, kShade),
          Poly({{0.86f, 0.3f}, {1.0f, 0.3f}, {0.93f, 0.5f}, {1.0f, 0.7f}, {0.86f, 0.7f}}, kShade),
          Box(0.1f, 0.25f, 0.9f, 0.75f, kWhite)};
}

Shapes Dice(int face) {
  Shapes s{Box(0.06f, 0.06f, 0.94f, 0.94f, kWhite)};
  const float lo = 0.28f, mid = 0.5f, hi = 0.72f, r = 0.08f;
  // The pips in the order faces add them: the middle (odd faces), two corners, two more, the sides.
  const eng::Vec2 pips[] = {{mid, mid}, {lo, hi}, {hi, lo}, {lo, lo}, {hi, hi}, {lo, mid}, {hi, mid}};
  auto pip = [&](int i) { s.push_back(Disc(pips[i].x, pips[i].y, r, kDark, 16)); };
  if (face % 2 == 1) pip(0);
  for (int i = 1; i <= 6; ++i)
    if ((i <= 2 && face >= 2) || (i <= 4 && i > 2 && face >= 4) || (i > 4 && face == 6)) pip(i);
  return s;
}

// The gate pictures: two guns side by side, or one gun firing two shots.
Shapes Gun(float x, float y, float scale, eng::Vec4 c) {
  return {Box(x, y + 0.2f * scale, x + 0.7f * scale, y + 0.42f * scale, c),
          Box(x + 0.08f * scale, y, x + 0.26f * scale, y + 0.24f * scale, c)};
}

Shapes DoubleGun() {
  Shapes s = Gun(0.1f, 0.55f, 0.8f, kWhite), t = Gun(0.1f, 0.12f, 0.8f, kWhite);
  s.insert(s.end(), t.begin(), t.end());
  return s;
}

Shapes DualShot() {
  Shapes s = Gun(0.05f, 0.3f, 0.8f, kWhite);
  s.push_back(Disc(0.8f, 0.72f, 0.08f, kWhite, 16));
  s.push_back(Disc(0.8f, 0.42f, 0.08f, kWhite, 16));
  return s;
}

Shapes TrashCan(bool open) {
  Shapes s{Poly({{0.2f, 0.7f}, {0.8f, 0.7f}, {0.72f, 0.06f}, {0.28f, 0.06f}}, kWhite),
           Box(0.36f, 0.16f, 0.42f, 0.6f, kShade), Box(0.58f, 0.16f, 0.64f, 0.6f, kShade)};
  if (open) {
    s.push_back(Stroke({0.16f, 0.8f}, {0.7f, 0.98f}, 0.08f, kWhite));  // the lid tipped up
  } else {
    s.push_back(Box(0.14f, 0.74f, 0.86f, 0.82f, kWhite));
    s.push_back(Box(0.42f, 0.82f, 0.58f, 0.88f, kWhite));
  }
  return s;
}

Shapes Lock() {
  return {Box(0.2f, 0.1f, 0.8f, 0.56f, kWhite), Stroke({0.3f, 0.5f}, {0.3f, 0.74f}, 0.09f, kShade),
          Stroke({0.7f, 0.5f}, {0.7f, 0.74f}, 0.09f, kShade), Stroke({0.28f, 0.74f}, {0.5f, 0.88f}, 0.09f, kShade),
          Stroke({0.5f, 0.88f}, {0.72f, 0.74f}, 0.09f, kShade), Disc(0.5f, 0.36f, 0.07f, kDark, 16)};
}

}  // namespace

void RegisterIconPictures() {
  KindPhoto::Register("KeyIcon", Key());
  KindPhoto::Register("VideoIcon", Video());
  KindPhoto::Register("CoinCircle", Coin());
  KindPhoto::Register("Coin", Coin());
  KindPhoto::Register("TrophyCircle", Trophy());
  KindPhoto::Register("EnergyCircle", Energy());
  KindPhoto::Register("CheckMarkIcon", CheckMark());
  KindPhoto::Register("PointerIcon", Pointer());
  KindPhoto::Register("PrizeIcon", Prize());
  KindPhoto::Register("BandIcon", Band());
  for (int face = 1; face <= 6; ++face) KindPhoto::Register("DiceFace" + std::to_string(face), Dice(face));
  KindPhoto::Register("doublegun", DoubleGun());
  KindPhoto::Register("TrashCan", TrashCan(false));
  KindPhoto::Register("TrashCanClosed", TrashCan(false));
  KindPhoto::Register("TrashCanOpen", TrashCan(true));
  KindPhoto::Register("LockImage", Lock());
  KindPhoto::Register("dualshot", DualShot());
}

}  // namespace content
