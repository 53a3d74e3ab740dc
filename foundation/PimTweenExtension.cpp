/*
 * Starts a tween on a node with one call: each function picks a driver type and hands StartOn a
 * lambda that calls the matching Do method. StartOn reuses the driver already on the node, so a
 * new tween of the same kind takes over its driver, while other kinds have drivers of their own.
 * The driver is returned so that OnComplete can be chained, but a null node or component gives
 * nullptr, which callers must check first.
 */
#include "foundation/PimTweenExtension.h"

#include "foundation/PimTweenAnchorPosDriver.h"
#include "foundation/PimTweenColorDriver.h"
#include "foundation/PimTweenPositionDriver.h"
#include "foundation/PimTweenRotationDriver.h"
#include "foundation/PimTweenScaleDriver.h"

namespace {

// Gets or adds the driver, starts it with start(driver) and drops an earlier completion.
template <class Driver, class StartFn>
PimTweenDriverBase* StartOn(eng::Node* n, StartFn start) {
  if (!n) return nullptr;
  Driver* d = n->GetOrAddComponent<Driver>();
  start(*d);
  // The earlier tween's action is dropped without being run. As this happens after the start, a
  // new action has to be attached to the returned driver.
  return d->ClearCompleteAction();
}

// Passes a null rect or image on as a null node, which StartOn answers with nullptr.
eng::Node* NodeOf(const eng::Component* c) { return c ? c->node() : nullptr; }

}  // namespace

using V2 = eng::Vec2;
using V3 = eng::Vec3;

PimTweenDriverBase* PimTweenExtension::PimTweenDoScale(eng::Node* t, V3 target, float d) {
  // Capturing by reference works because StartOn calls the lambda before it returns and does not
  // store it.
  return StartOn<PimTweenScaleDriver>(t, [&](PimTweenScaleDriver& x) { x.DoScale(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoMove(eng::Node* t, V3 target, float d) {
  return StartOn<PimTweenPositionDriver>(t, [&](PimTweenPositionDriver& x) { x.DoMove(target, d); });
}
// Uses the same driver type as PimTweenDoMove, so starting either one on a node drops the
// completion set for the other.
PimTweenDriverBase* PimTweenExtension::PimTweenDoLocalMove(eng::Node* t, V3 target, float d) {
  return StartOn<PimTweenPositionDriver>(t, [&](PimTweenPositionDriver& x) { x.DoLocalMove(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoEuler(eng::Node* t, V3 target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoEuler(target, d); });
}
// The world and local turns, whole or by axis, share one rotation driver per node. Starting a Y
// turn after an X turn therefore drops the X turn's completion.
PimTweenDriverBase* PimTweenExtension::PimTweenDoEulerX(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoEulerX(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoEulerY(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoEulerY(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoEulerZ(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoEulerZ(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoLocalEuler(eng::Node* t, V3 target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoLocalEuler(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoLocalEulerX(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoLocalEulerX(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoLocalEulerY(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoLocalEulerY(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoLocalEulerZ(eng::Node* t, float target, float d) {
  return StartOn<PimTweenRotationDriver>(t, [&](PimTweenRotationDriver& x) { x.DoLocalEulerZ(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoAnchorMove(eng::RectTransform* r, V2 target, float d) {
  return StartOn<PimTweenAnchorPosDriver>(NodeOf(r), [&](PimTweenAnchorPosDriver& x) { x.DoAnchorPos(target, d); });
}
// X and Y moves do not add up on one element, because the later call holds the other axis where it
// is. If x runs from 0 to 100 and a Y move starts halfway, x stays at about 50;
// PimTweenDoAnchorMove moves both axes together.
PimTweenDriverBase* PimTweenExtension::PimTweenDoAnchorMoveX(eng::RectTransform* r, float target, float d) {
  return StartOn<PimTweenAnchorPosDriver>(NodeOf(r), [&](PimTweenAnchorPosDriver& x) { x.DoAnchorPosX(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoAnchorMoveY(eng::RectTransform* r, float target, float d) {
  return StartOn<PimTweenAnchorPosDriver>(NodeOf(r), [&](PimTweenAnchorPosDriver& x) { x.DoAnchorPosY(target, d); });
}
PimTweenDriverBase* PimTweenExtension::PimTweenDoColor(eng::Image* i, eng::Vec4 target, float d) {
  return StartOn<PimTweenColorDriver>(NodeOf(i), [&](PimTweenColorDriver& x) { x.DoColor(target, d); });
}
// A fade started during a tint takes over the same driver, so red, green and blue stay at the
// values reached by then.
PimTweenDriverBase* PimTweenExtension::PimTweenDoFade(eng::Image* i, float target, float d) {
  return StartOn<PimTweenColorDriver>(NodeOf(i), [&](PimTweenColorDriver& x) { x.DoFade(target, d); });
}
