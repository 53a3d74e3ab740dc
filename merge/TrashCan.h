// TrashCan: the merge phase's bin. A dinosaur dragged over it opens the lid;
// released over it, the dinosaur leaves the board for good (the next save of
// the roster no longer holds it). Other parts of the game show and hide it
// with the board's controls.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/MonoSingleton.h"
#include "merge/Dinosaur.h"

class TrashCan : public MonoSingleton<TrashCan>, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
 public:
  static constexpr float kOpenScale = 1.2f;     // the can grows to this while a unit hovers
  static constexpr float kScaleSeconds = 0.2f;  // seconds of game time of that growth

  eng::Handle<Dinosaur> selectedDinosaur;   // the dragged unit over the can, or none
  eng::Handle<eng::Node> closeImg;          // picture of the closed can (scene)
  eng::Handle<eng::Node> openImg;           // picture of the open can (scene)
  eng::Handle<eng::CanvasGroup> canvasGroup;  // the can's own group, taken when it wakes
  bool _isShow = true;                      // the can is shown
  eng::Tween showTween;                     // the last fade-in, or none

  // Registers the can, takes its group and hides it at once.
  void Awake() override;
  // Deletes the unit when it is released over the can.
  void Update() override;
  // Fades the can in over `timer` seconds of game time and lets it take the pointer.
  void Show(float timer);
  // Fades the can out over `timer` seconds of game time; then it lets the pointer through.
  void Hide(float timer);
  // A dragged unit over the can opens the lid.
  void OnPointerEnter(eng::PointerEventData& e) override;
  // The pointer leaving closes the lid.
  void OnPointerExit(eng::PointerEventData& e) override;
  // The release over the can deletes the hovering unit; the board asks this
  // before its own drop of the same release.
  void CheckRelease();

  const char* TypeName() const override { return "TrashCan"; }

 private:
  void CloseLid();
  void Fade(float alpha, float timer);
};
