#include "engine/motion/Ease.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;  // fraction of the run

float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  const float s = period / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float period) {
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// The in-out form of an in curve: the in curve on the first half, its mirror on the second.
template <class In>
float InOut(float t, In in) {
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  auto power = [](float x, int n) {
    float r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return r;
  };
  auto inPow = [&](int n) { return power(t, n); };
  auto outPow = [&](int n) { return 1.0f - power(1.0f - t, n); };
  auto inOutPow = [&](int n) { return InOut(t, [&](float x) { return power(x, n); }); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return inPow(2);
    case Ease::OutQuad:
      return outPow(2);
    case Ease::InOutQuad:
      return inOutPow(2);
    case Ease::InCubic:
      return inPow(3);
    case Ease::OutCubic:
      return outPow(3);
    case Ease::InOutCubic:
      return inOutPow(3);
    case Ease::InQuart:
      return inPow(4);
    case Ease::OutQuart:
      return outPow(4);
    case Ease::InOutQuart:
      return inOutPow(4);
    case Ease::InQuint:
      return inPow(5);
    case Ease::OutQuint:
      return outPow(5);
    case Ease::InOutQuint:
      return inOutPow(5);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
      return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = kBackOvershoot * 1.525f;
      return InOut(t, [s](float x) { return x * x * ((s + 1.0f) * x - s); });
    }
    case Ease::InElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : InElastic(x, kElasticPeriod * 1.5f); });
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}

}  // namespace eng
