/*
 * Copies the image's colour into _nowColor at the start, derives a speed per channel and then
 * steps only that copy.
 */
#include "foundation/PimTweenColorDriver.h"

eng::Image* PimTweenColorDriver::image() {
  if (!_image) _image = node()->GetComponent<eng::Image>();
  return _image.get();
}

eng::Vec4 PimTweenColorDriver::ImageColor() {
  eng::Image* img = image();
  return img ? img->color() : _nowColor;
}

PimTweenDriverBase* PimTweenColorDriver::DoColor(eng::Vec4 target, float duration) {
  BeginTween(duration);
  _target = target;
  _targetColor = target;
  _nowColor = ImageColor();
  _speed = SpeedOf(_targetColor - _nowColor, duration);
  return this;
}

PimTweenDriverBase* PimTweenColorDriver::DoFade(float target, float duration) {
  const eng::Vec4 c = ImageColor();
  // Red, green and blue aim at their present values, so their speed is 0; alpha from 1 to 0 in 0.5
  // s runs at -2 per second.
  return DoColor({c.r, c.g, c.b, target}, duration);
}

void PimTweenColorDriver::StepValue(float dt) {
  _nowColor += _speed * dt;
  if (eng::Image* img = image()) img->SetColor(_nowColor);
}

void PimTweenColorDriver::SnapToTarget() {
  _nowColor = _targetColor;
  if (eng::Image* img = image()) img->SetColor(_targetColor);
}
