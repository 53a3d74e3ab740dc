// ShopStage: the skin shop's stage shows the runner's hero in the model and
// skin it wears or tries on. While the shop is open, the hero's UI camera
// (playerUICam, made here when the hero has none) stands before the hero and
// its view is captured into the stage's raw image every few frames. A hero
// whose models stand on the stage itself (the stand-in of a scene without a
// runner) is shown as it is.
// Depends on: SkinShop, RunnerPlayerMove, Camera (captures), RawImage.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

class ShopStage : public eng::Component {
 public:
  static constexpr int kViewPixels = 256;         // the captured view's side
  static constexpr int kCaptureEveryFrames = 3;  // frames between two captures
  // The camera's place from the hero's feet, in the hero's own axes (before its face, a little above).
  static constexpr float kCameraBack = 4.0f, kCameraHeight = 1.4f, kLookHeight = 0.85f;

  eng::Handle<eng::RawImage> view;  // where the hero is drawn (scene)

  void LateUpdate() override;
  const char* TypeName() const override { return "ShopStage"; }

 private:
  int framesToCapture_ = 0;
};
