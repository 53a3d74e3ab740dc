// PimTweenColorDriver: tints or fades the image on its object. The driver
// keeps its own running colour and writes it every frame, so a colour set by
// someone else during the tween is overwritten.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenColorDriver : public PimTweenDriverBase {
 public:
  eng::Vec4 _target{1.0f};            // colour to reach, RGBA 0..1
  eng::Vec4 _speed{0.0f};             // colour per second of game time, per channel
  eng::Handle<eng::Image> _image;     // the image on this object, looked up on first use
  eng::Vec4 _nowColor{1.0f};          // the running colour
  eng::Vec4 _targetColor{1.0f};       // the colour to reach, as the driver steps it

  // Tints from the image's colour to target over duration seconds.
  PimTweenDriverBase* DoColor(eng::Vec4 target, float duration);
  // Fades to the alpha; red, green and blue keep their current values.
  PimTweenDriverBase* DoFade(float target, float duration);

  const char* TypeName() const override { return "PimTweenColorDriver"; }

 protected:
  void StepValue(float dt) override;
  void SnapToTarget() override;

 private:
  eng::Image* image();
  eng::Vec4 ImageColor();
};
