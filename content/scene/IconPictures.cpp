// The icons the panels and the road name by picture (keys, video, coin,
// trophy, dice faces, the gate pictures, the gun upgrades, the arena's
// flags...), drawn from a few flat shapes in the same registry as the kinds'
// and skins' photos. The image's colour
// multiplies the shapes' colours: light shapes take the layout's tint,
// dark ones stay dark.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "arena/CountryFlags.h"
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

// A bullet lying along x from x0 (its base) to x1 (the tip of its nose), h high.
Shapes Bullet(float x0, float x1, float cy, float h) {
  const eng::Vec4 brass{0.98f, 0.78f, 0.3f, 1.0f}, copper{0.86f, 0.45f, 0.22f, 1.0f};
  const float r = h / 2.0f, neck = x1 - r * 1.3f;
  Shape nose{{}, copper};
  nose.outline.emplace_back(neck, cy - r);
  for (int i = 1; i < 8; ++i) {  // a rounded point
    const float a = -std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
    nose.outline.emplace_back(neck + r * 1.3f * std::cos(a), cy + r * std::sin(a));
  }
  nose.outline.emplace_back(neck, cy + r);
  return {Box(x0, cy - r, neck, cy + r, brass), nose, Box(x0, cy - r * 1.15f, x0 + h * 0.22f, cy + r * 1.15f, brass)};
}

// The fire-rate upgrade: bullets flying fast, speed lines behind them.
Shapes FireRateUp() {
  const eng::Vec4 streak{0.62f, 0.86f, 1.0f, 1.0f};
  Shapes s{Stroke({0.06f, 0.78f}, {0.3f, 0.78f}, 0.07f, streak), Stroke({0.14f, 0.5f}, {0.38f, 0.5f}, 0.07f, streak),
           Stroke({0.06f, 0.22f}, {0.3f, 0.22f}, 0.07f, streak)};
  for (const auto& [x, y] : {std::pair{0.38f, 0.78f}, std::pair{0.46f, 0.5f}, std::pair{0.38f, 0.22f}}) {
    Shapes b = Bullet(x, x + 0.5f, y, 0.16f);
    s.insert(s.end(), b.begin(), b.end());
  }
  return s;
}

// The damage upgrade: a bullet striking into a burst.
Shapes DamageUp() {
  const eng::Vec4 red{0.93f, 0.27f, 0.18f, 1.0f}, orange{1.0f, 0.6f, 0.15f, 1.0f}, yellow{1.0f, 0.9f, 0.4f, 1.0f};
  const eng::Vec2 c{0.6f, 0.52f};
  Shapes s;
  constexpr int kSpikes = 9;
  for (int i = 0; i < kSpikes; ++i) {  // the burst's spikes, of two lengths
    const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) / kSpikes;
    const float len = i % 2 == 0 ? 0.42f : 0.32f, half = 0.26f;
    s.push_back(Poly({c + eng::Vec2(std::cos(a - half), std::sin(a - half)) * 0.18f,
                      c + eng::Vec2(std::cos(a), std::sin(a)) * len,
                      c + eng::Vec2(std::cos(a + half), std::sin(a + half)) * 0.18f},
                     red));
  }
  s.push_back(Disc(c.x, c.y, 0.21f, orange));
  s.push_back(Disc(c.x, c.y, 0.11f, yellow, 20));
  Shapes b = Bullet(0.04f, 0.5f, 0.3f, 0.17f);
  s.insert(s.end(), b.begin(), b.end());
  return s;
}

// The arena's flags, made-up designs: a cloth and a simple emblem. Flags stand
// in 3:2 rectangles, so the cloth runs past the unit square to either side.
constexpr float kClothL = -0.2f, kClothR = 1.2f, kClothB = 0.09f, kClothT = 0.95f;

eng::Vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

Shapes Cloth(eng::Vec4 c) { return {Box(kClothL, kClothB, kClothR, kClothT, c)}; }

// A five-pointed star: a pentagon and its five points.
void AddStar(Shapes& s, eng::Vec2 c, float r, eng::Vec4 colour) {
  const float pi = std::numbers::pi_v<float>, inner = r * 0.42f;
  Shape middle{{}, colour};
  for (int i = 0; i < 5; ++i) {
    const float a = pi / 2.0f + 2.0f * pi * static_cast<float>(i) / 5.0f, b = a + pi / 5.0f, p = a - pi / 5.0f;
    middle.outline.push_back(c + eng::Vec2(std::cos(b), std::sin(b)) * inner);
    s.push_back(Poly({c + eng::Vec2(std::cos(p), std::sin(p)) * inner, c + eng::Vec2(std::cos(a), std::sin(a)) * r,
                      c + eng::Vec2(std::cos(b), std::sin(b)) * inner},
                     colour));
  }
  s.push_back(std::move(middle));
}

Shapes Flag(int id) {
  const eng::Vec4 white = Rgb(250, 248, 240);
  const float midY = (kClothB + kClothT) / 2.0f, h = kClothT - kClothB;
  switch (id) {
    case 0: {  // a white sash and a sun
      Shapes s = Cloth(Rgb(40, 110, 200));
      s.push_back(Poly({{kClothL, kClothB}, {kClothL + 0.34f, kClothB}, {kClothR, kClothT}, {kClothR - 0.34f, kClothT}}, white));
      s.push_back(Disc(0.08f, 0.72f, 0.13f, Rgb(255, 205, 60)));
      return s;
    }
    case 1: {  // a footprint
      Shapes s = Cloth(Rgb(60, 160, 80));
      s.push_back(Disc(0.5f, 0.4f, 0.17f, white));
      for (float x : {0.32f, 0.5f, 0.68f}) s.push_back(Disc(x, x == 0.5f ? 0.76f : 0.7f, 0.075f, white, 16));
      return s;
    }
    case 2: {  // a gold band and a star
      Shapes s = Cloth(Rgb(205, 50, 60));
      s.push_back(Box(kClothL, midY - 0.12f, kClothR, midY + 0.12f, Rgb(250, 200, 50)));
      AddStar(s, {0.05f, midY}, 0.26f, white);
      return s;
    }
    case 3: {  // an egg beside an orange hoist
      Shapes s = Cloth(Rgb(120, 70, 170));
      s.push_back(Box(kClothL, kClothB, kClothL + 0.42f, kClothT, Rgb(250, 150, 50)));
      Shape egg{{}, white};
      for (int i = 0; i < 24; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 24.0f;
        egg.outline.emplace_back(0.72f + 0.17f * std::cos(a), midY + (std::sin(a) > 0 ? 0.28f : 0.22f) * std::sin(a));
      }
      s.push_back(std::move(egg));
      return s;
    }
    case 4: {  // a white wedge from the hoist, a red disc in it
      Shapes s = Cloth(Rgb(30, 150, 150));
      s.push_back(Poly({{kClothL, kClothB}, {0.45f, midY}, {kClothL, kClothT}}, white));
      s.push_back(Disc(-0.02f, midY, 0.11f, Rgb(220, 60, 50)));
      return s;
    }
    case 5: {  // navy edges and a leaf
      Shapes s = Cloth(Rgb(245, 140, 40));
      s.push_back(Box(kClothL, kClothB, kClothR, kClothB + h * 0.2f, Rgb(30, 50, 110)));
      s.push_back(Box(kClothL, kClothT - h * 0.2f, kClothR, kClothT, Rgb(30, 50, 110)));
      Shape leaf{{}, Rgb(90, 180, 70)};
      for (int i = 0; i < 20; ++i) {  // an ellipse tipped up to the fly
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 20.0f;
        const eng::Vec2 p(0.3f * std::cos(a), 0.11f * std::sin(a));
        leaf.outline.emplace_back(0.5f + 0.82f * p.x - 0.57f * p.y, midY + 0.57f * p.x + 0.82f * p.y);
      }
      s.push_back(std::move(leaf));
      return s;
    }
    case 6: {  // a white cross
      Shapes s = Cloth(Rgb(110, 190, 235));
      s.push_back(Box(kClothL, midY - 0.09f, kClothR, midY + 0.09f, white));
      s.push_back(Box(0.41f, kClothB, 0.59f, kClothT, white));
      return s;
    }
    case 7: {  // a green corner and a diamond
      Shapes s = Cloth(Rgb(250, 210, 60));
      s.push_back(Poly({{kClothL, kClothT}, {kClothL + 0.6f, kClothT}, {kClothL, kClothT - 0.5f}}, Rgb(30, 110, 60)));
      s.push_back(Poly({{0.62f, midY - 0.24f}, {0.86f, midY}, {0.62f, midY + 0.24f}, {0.38f, midY}}, Rgb(30, 110, 60)));
      return s;
    }
    case 8: {  // two blue sashes on white
      Shapes s = Cloth(white);
      const eng::Vec4 blue = Rgb(40, 80, 180);
      s.push_back(Poly({{kClothL, kClothB}, {kClothL + 0.3f, kClothB}, {0.5f, kClothT}, {0.2f, kClothT}}, blue));
      s.push_back(Poly({{0.5f, kClothB}, {0.8f, kClothB}, {kClothR, kClothT}, {0.9f, kClothT}}, blue));
      return s;
    }
    case 9: {  // three claw marks
      Shapes s = Cloth(Rgb(40, 90, 60));
      for (float x : {0.22f, 0.5f, 0.78f})
        s.push_back(Poly({{x - 0.02f, 0.22f}, {x + 0.1f, 0.82f}, {x + 0.02f, 0.8f}, {x - 0.08f, 0.3f}}, Rgb(250, 215, 80)));
      return s;
    }
    case 10: {  // a white band with a blue diamond
      Shapes s = Cloth(Rgb(225, 80, 150));
      s.push_back(Box(kClothL, midY - 0.16f, kClothR, midY + 0.16f, white));
      s.push_back(Poly({{0.5f, midY - 0.13f}, {0.68f, midY}, {0.5f, midY + 0.13f}, {0.32f, midY}}, Rgb(40, 80, 180)));
      return s;
    }
    default: {  // a red canton and three stars
      Shapes s = Cloth(Rgb(30, 45, 100));
      s.push_back(Box(kClothL, midY, kClothL + 0.56f, kClothT, Rgb(210, 50, 50)));
      for (int i = 0; i < 3; ++i)
        AddStar(s, {0.45f + 0.27f * static_cast<float>(i), 0.3f + 0.16f * static_cast<float>(i)}, 0.1f, white);
      return s;
    }
  }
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
  KindPhoto::Register("FireRateIcon", FireRateUp());
  KindPhoto::Register("DamageIcon", DamageUp());
  for (int id = 0; id < CountryFlags::kCount; ++id) KindPhoto::Register(CountryFlags::SpriteName(id), Flag(id));
}

}  // namespace content
