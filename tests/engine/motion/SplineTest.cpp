// The road curve: through its points, measured along itself, kept current.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/motion/Spline.h"

using namespace eng;

namespace {

class Splines : public ::testing::Test {
 protected:
  Spline* Make(const std::vector<Vec3>& points) {
    Node* n = world.CreateNode("road");
    for (size_t i = 0; i < points.size(); ++i) n->CreateChild("point")->SetPosition(points[i]);
    return n->AddComponent<Spline>();
  }
  World world{World::Options::InMemory()};
};

struct StraightCase {
  const char* name;
  std::vector<Vec3> points;
  float length;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const StraightCase& c, std::ostream* os) { *os << c.name; }


class StraightSplines : public Splines, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightSplines, LengthIsExactAndTheCurveStaysOnTheLine) {
  Spline* s = Make(GetParam().points);
  EXPECT_EQ(s->length(), GetParam().length);
  const Vec3 a = GetParam().points.front(), b = GetParam().points.back();
  const Vec3 dir = glm::normalize(b - a);
  for (float r : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) {
    const Vec3 expect = a + dir * (r * GetParam().length);
    EXPECT_NEAR(glm::length(s->PointAt(r) - expect), 0.0f, 1e-4f) << r;
    EXPECT_NEAR(glm::dot(s->TangentAt(r), dir), 1.0f, 1e-6f) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StraightSplines,
    ::testing::Values(StraightCase{"TwoPoints", {Vec3(0, 0, 0), Vec3(0, 0, 10)}, 10.0f},
                      StraightCase{"EvenlySpaced", {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 20), Vec3(0, 0, 30)}, 30.0f},
                      StraightCase{"Diagonal", {Vec3(1, 2, 3), Vec3(4, 2, 7), Vec3(7, 2, 11)}, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splines, PassesThroughEveryControlPoint) {
  const std::vector<Vec3> pts{Vec3(0, 0, 0), Vec3(5, 0, 10), Vec3(0, 1, 20), Vec3(-6, 0, 24), Vec3(-6, 0, 40)};
  Spline* s = Make(pts);
  EXPECT_NEAR(glm::length(s->PointAt(0.0f) - pts.front()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(s->PointAt(1.0f) - pts.back()), 0.0f, 1e-5f);
  // Each inner point lies on the curve: some sample comes within a hair of it.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    float best = 1e9f;
    for (int k = 0; k <= 4000; ++k) best = std::min(best, glm::length(s->PointAt(k / 4000.0f) - pts[i]));
    EXPECT_LT(best, 0.01f) << "point " << i;
  }
}

TEST_F(Splines, DistancesAreMeasuredAlongTheCurve) {
  // Points on a circle of radius 10: the curve follows the arc closely.
  std::vector<Vec3> pts;
  for (int i = 0; i <= 8; ++i) {
    const float a = glm::radians(90.0f * i / 8.0f);
    pts.push_back(Vec3(10 * std::cos(a), 0, 10 * std::sin(a)));
  }
  Spline* s = Make(pts);
  const float quarter = 0.5f * glm::pi<float>() * 10.0f;
  EXPECT_NEAR(s->length(), quarter, quarter * 0.002f);
  // Equal steps of distance are equal steps along the arc (chords of about one unit).
  for (float d = 0.0f; d + 1.0f <= s->length(); d += 1.0f)
    EXPECT_NEAR(glm::length(s->PointAtDistance(d + 1.0f) - s->PointAtDistance(d)), 0.9996f, 2e-3f) << d;
  // The tangent is perpendicular to the radius.
  for (float r : {0.2f, 0.5f, 0.8f}) {
    const Vec3 p = s->PointAt(r);
    EXPECT_NEAR(glm::dot(s->TangentAt(r), glm::normalize(p)), 0.0f, 5e-3f);
  }
}

TEST_F(Splines, FollowsMovedAndAddedControlPoints) {
  Spline* s = Make({Vec3(0, 0, 0), Vec3(0, 0, 10)});
  ASSERT_EQ(s->length(), 10.0f);
  s->controlPoint(1)->SetPosition(Vec3(0, 0, 20));
  EXPECT_EQ(s->length(), 20.0f);
  s->node()->CreateChild("p2")->SetPosition(Vec3(0, 0, 30));
  EXPECT_EQ(s->length(), 30.0f);
  EXPECT_EQ(s->controlPointCount(), 3);
  s->node()->SetPosition(Vec3(5, 0, 0));  // the whole road moves
  EXPECT_NEAR(s->PointAt(1.0f).x, 5.0f, 1e-5f);
}

TEST_F(Splines, DegenerateRoads) {
  Spline* none = Make({});
  none->node()->SetPosition(Vec3(1, 2, 3));
  EXPECT_EQ(none->length(), 0.0f);
  EXPECT_EQ(none->PointAt(0.5f), Vec3(1, 2, 3));
  Spline* one = Make({Vec3(4, 0, 0)});
  EXPECT_EQ(one->PointAt(0.7f), Vec3(4, 0, 0));
  EXPECT_EQ(one->TangentAt(0.7f), one->node()->forward());
  Spline* twice = Make({Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 6)});
  EXPECT_NEAR(twice->length(), 6.0f, 1e-5f);
  EXPECT_NEAR(twice->PointAt(0.5f).z, 3.0f, 1e-3f);
}

}  // namespace
