// Ease: the easing curves of the tween library.
//
// Offers the curve kinds (linear, and sine, quad, cubic, quart, quint, expo,
// circ, back, elastic and bounce in their in, out and in-out forms), the
// default ease of tweens that name none, and the evaluation of a curve.
// Depends on nothing but the standard library.
#pragma once

namespace eng {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease of every tween that names none: a quadratic ease-out (fast start,
// soft landing). Sequences themselves run linearly.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of a tween at time fraction t in [0, 1]. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot
// in between (overshoot 1.70158; elastic amplitude 1, period 0.3 of the run).
float EaseValue(Ease ease, float t);

}  // namespace eng
