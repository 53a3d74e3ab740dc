// High: the first-merge tip. On the very first level, when two equal
// dinosaurs stand on the tip's two cells, a finger slides from one to the
// other, a tip text shows and the spotlight opens over the pair. It closes at
// the first merge ever made. Which pair, and whether the tip applies, belong
// to the board (DinosaurCtr::CheckTipAllowed, MergeTip).
#pragma once

#include "engine/scene/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Singleton.h"

class High : public Singleton<High> {
 public:
  static constexpr float kFingerLift = 1.0f;          // world units above each dinosaur of the pair
  static constexpr float kFingerSlideSeconds = 2.0f;  // seconds of game time of one slide
  static constexpr float kSpotlightScale = 0.9f;      // the open spotlight, of its full ring
  static constexpr float kSpotlightSeconds = 0.8f;    // seconds of game time to open or close it

  eng::Handle<eng::Node> arrowA;   // the first dinosaur of the pair (the finger starts here)
  eng::Handle<eng::Node> arrowB;   // the second dinosaur (the finger slides to it)
  eng::Handle<eng::Node> finger;   // the finger (scene)
  eng::Handle<eng::RectTransform> CanvasTrans;  // the canvas whose size maps screen points to canvas points (scene)
  eng::Handle<eng::Node> tipText;  // the tip's text (scene)
  eng::Handle<eng::Camera> mainCam;  // turns world positions into screen points (scene; none: the board's camera)
  bool isShowing = false;          // the finger and spotlight are showing

  // Shows the tip: the finger's slide, the text and the spotlight over the pair.
  void DoFingerTip();
  // Canvas point of a world position through the camera.
  eng::Vec2 WorldToUgui(eng::Vec3 position);
  // Forgets the pair and hides the finger.
  void Clear();
  // Closes the tip (the first merge ever, whether or not the tip showed).
  void CloseTip();

  const char* TypeName() const override { return "High"; }

 private:
  eng::Camera* Cam() const;
};
