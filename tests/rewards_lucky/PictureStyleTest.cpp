// Every flat picture is drawn in the one style: a shadow below the
// silhouette, a dark outline round it, then the shapes lit from above; the
// styled triangles are made once and made again when a name is registered anew.
#include <gtest/gtest.h>

#include <algorithm>

#include "rewards/KindPhoto.h"

namespace {

struct Box {
  glm::vec2 lo{1e9f}, hi{-1e9f};
};

// The bounds of the fan that starts at point `first` and has `count` points.
Box Bounds(const KindPhoto::Drawn& d, size_t first, size_t count) {
  Box b;
  for (size_t i = first; i < first + count; ++i) {
    b.lo = glm::min(b.lo, d.points[i]);
    b.hi = glm::max(b.hi, d.points[i]);
  }
  return b;
}

KindPhoto::Shape Square(float x0, float y0, float x1, float y1, eng::Vec4 c, bool clockwise) {
  KindPhoto::Shape s{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c};
  if (clockwise) std::reverse(s.outline.begin(), s.outline.end());
  return s;
}

}  // namespace

TEST(PictureStyle, AShapeGetsAShadowBelowAnOutlineRoundItAndLightFromAbove) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise outline" : "counter-clockwise outline");
    const eng::Vec4 red{0.8f, 0.2f, 0.2f, 1.0f};
    const KindPhoto::Drawn d = KindPhoto::Draw({Square(0.2f, 0.2f, 0.8f, 0.8f, red, clockwise)});
    ASSERT_EQ(d.points.size(), 12u) << "shadow, outline, shape: four corners each";
    ASSERT_EQ(d.indices.size(), 18u);
    const Box shadow = Bounds(d, 0, 4), ink = Bounds(d, 4, 4), face = Bounds(d, 8, 4);
    EXPECT_NEAR(face.lo.x, 0.2f, 1e-5f);
    EXPECT_NEAR(face.hi.y, 0.8f, 1e-5f);
    // The outline grows outwards whichever way the outline runs.
    EXPECT_LT(ink.lo.x, face.lo.x - 0.01f);
    EXPECT_GT(ink.hi.x, face.hi.x + 0.01f);
    EXPECT_LT(ink.lo.y, face.lo.y - 0.01f);
    EXPECT_GT(ink.hi.y, face.hi.y + 0.01f);
    EXPECT_LT(shadow.lo.y, ink.lo.y - 0.01f) << "the shadow falls below";
    EXPECT_LT(d.colors[0].a, 0.5f) << "and is see-through";
    EXPECT_LT(glm::length(glm::vec3(d.colors[4])), glm::length(glm::vec3(red)) * 0.5f) << "the ink is dark";
    // The face: its top corners lighter than its bottom ones, its hue kept.
    for (size_t i = 8; i < 12; ++i) {
      const bool top = d.points[i].y > 0.5f;
      EXPECT_EQ(top, d.colors[i].r > red.r) << "corner " << i;
      EXPECT_GT(d.colors[i].r, 2.0f * d.colors[i].g);
    }
  }
}

TEST(PictureStyle, RegisteringANameAnewRestylesItsPicture) {
  const std::string name = "PictureStyleTestSquare";
  EXPECT_EQ(KindPhoto::FindDrawn(name), nullptr);
  KindPhoto::Register(name, {Square(0.1f, 0.1f, 0.4f, 0.4f, eng::Vec4(1.0f), false)});
  const KindPhoto::Drawn* first = KindPhoto::FindDrawn(name);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(Bounds(*first, 8, 4).hi.x, 0.4f, 1e-5f);
  EXPECT_EQ(KindPhoto::FindDrawn(name), first) << "made once";
  KindPhoto::Register(name, {Square(0.5f, 0.5f, 0.9f, 0.9f, eng::Vec4(1.0f), false),
                             Square(0.0f, 0.0f, 0.2f, 0.2f, eng::Vec4(1.0f), false)});
  const KindPhoto::Drawn* second = KindPhoto::FindDrawn(name);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->points.size(), 24u);
  EXPECT_NEAR(Bounds(*second, 16, 4).hi.x, 0.9f, 1e-5f) << "the new picture, not the old one";
}
