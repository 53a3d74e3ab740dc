// PimTweenExtension: starts a tween driver on an object in one call:
//
//   PimTweenExtension::PimTweenDoScale(coin, Vec3(2.0f), 0.3f);
//   PimTweenExtension::PimTweenDoFade(image, 0.0f, 0.3f)->OnComplete(hide);
//
// Each entry takes the driver of its kind on the object (adding one when it
// has none), starts it, drops the completion action of any earlier tween on
// that driver and returns it for the caller's own OnComplete. nullptr when
// the object is none.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenExtension {
 public:
  // Scales the object's local scale to target.
  static PimTweenDriverBase* PimTweenDoScale(eng::Node* transform, eng::Vec3 target, float duration);
  // Moves the object to a world position.
  static PimTweenDriverBase* PimTweenDoMove(eng::Node* transform, eng::Vec3 target, float duration);
  // Moves the object to a local position.
  static PimTweenDriverBase* PimTweenDoLocalMove(eng::Node* transform, eng::Vec3 target, float duration);
  // Turns the object to world Euler angles (degrees), all axes or one.
  static PimTweenDriverBase* PimTweenDoEuler(eng::Node* transform, eng::Vec3 target, float duration);
  static PimTweenDriverBase* PimTweenDoEulerX(eng::Node* transform, float target, float duration);
  static PimTweenDriverBase* PimTweenDoEulerY(eng::Node* transform, float target, float duration);
  static PimTweenDriverBase* PimTweenDoEulerZ(eng::Node* transform, float target, float duration);
  // Turns the object to local Euler angles (degrees), all axes or one.
  static PimTweenDriverBase* PimTweenDoLocalEuler(eng::Node* transform, eng::Vec3 target, float duration);
  static PimTweenDriverBase* PimTweenDoLocalEulerX(eng::Node* transform, float target, float duration);
  static PimTweenDriverBase* PimTweenDoLocalEulerY(eng::Node* transform, float target, float duration);
  static PimTweenDriverBase* PimTweenDoLocalEulerZ(eng::Node* transform, float target, float duration);
  // Moves an interface element's anchored position, both components or one.
  static PimTweenDriverBase* PimTweenDoAnchorMove(eng::RectTransform* rect, eng::Vec2 target, float duration);
  static PimTweenDriverBase* PimTweenDoAnchorMoveX(eng::RectTransform* rect, float target, float duration);
  static PimTweenDriverBase* PimTweenDoAnchorMoveY(eng::RectTransform* rect, float target, float duration);
  // Tints the image to a colour.
  static PimTweenDriverBase* PimTweenDoColor(eng::Image* image, eng::Vec4 target, float duration);
  // Fades the image to an alpha.
  static PimTweenDriverBase* PimTweenDoFade(eng::Image* image, float target, float duration);
};
