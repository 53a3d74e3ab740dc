// GetNew: the new-dinosaur panel. When the player obtains a kind and level not
// seen before, it shows the dinosaur turning in a 3D view, its photo, attack
// and hit points; from level 5 on it also offers one more copy for a rewarded
// video. While it is open the board's other controls are hidden; closing it
// brings them back. Dinosaurs that arrive while it is open wait in a queue.
//
// The 3D view: a display model (a copy of the kind's template without its
// battle parts) stands in front of a camera of its own, far from the level;
// the camera is captured into `view` a few times a second.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "merge/Dinosaur.h"
#include "rewards/KindPhoto.h"

class GetNew : public MonoSingleton<GetNew> {
 public:
  static constexpr int kVideoFromLevel = 5;          // levels from here on offer one more copy for a video
  static constexpr float kFadeSeconds = 0.4f;        // seconds of game time of the fade in and out
  static constexpr float kCloseButtonDelay = 2.0f;   // seconds of game time before the close button shows
  static constexpr float kGiftDelay = 0.5f;          // seconds of game time between the video and the copy
  static constexpr float kBoardControlsFade = 0.2f;  // seconds of game time
  static constexpr float kTurnDegreesPerSecond = 60.0f;  // the display model's turn
  static constexpr int kCaptureEveryFrames = 3;      // frames between two captures of the 3D view
  static constexpr int kViewPixels = 256;            // size of the captured view, both ways

  eng::Handle<eng::Button> btnAd;          // watch a video for one more copy
  eng::Handle<eng::Button> btnNoThanks;    // close; shown 2 s after the panel opens
  eng::Handle<eng::Node> btnAdParent;      // holder of the video button
  eng::Handle<eng::Node> oneMoreText;      // the text of the one-more offer
  eng::Handle<eng::Button> normalButton;   // plain close button below level 5
  eng::Handle<KindPhoto> Dinasaur;        // the dinosaur's photo
  eng::Handle<eng::Text> textAttack;       // the dinosaur's attack
  eng::Handle<eng::Text> textHP;           // the dinosaur's hit points
  eng::Handle<Dinosaur> ShowingDinosaur;   // the dinosaur being shown
  eng::Handle<eng::Node> dinosaurRenderCam;  // the camera object of the 3D view; the model is its child
  eng::Handle<eng::Node> allDinosaur;      // holder of the display models, "Dinosaur"n / "FlyDinosaur"n
  eng::Handle<eng::Node> model;            // the display model shown
  eng::Handle<eng::RawImage> view;         // where the 3D view is drawn (scene)
  eng::Handle<eng::CanvasGroup> parent;    // the group of the panel's body (its first child)
  bool isShow = false;                     // the panel is open
  std::deque<eng::Handle<Dinosaur>> waitingList;  // dinosaurs waiting to be shown, first in first out
  std::string flyDinosaurString = "FlyDinosaur";
  std::string DinosaurString = "Dinosaur";
  bool isClickGetBtn = false;              // the panel is closing; further closes are ignored

  // Registers the panel, takes the body's group and binds the buttons.
  void Awake() override;
  // The video button's availability; turns and captures the 3D view.
  void Update() override;

  // Fills the attack, hit points and photo for the unit (Show does it for the unit it opens on).
  void UpdateInfoText(Dinosaur* dinosaur);
  // Opens the panel for the unit, or queues it while the panel is open.
  void Show(Dinosaur* dinosaur);
  // A copy of the display model of the kind and level under the render camera, or none.
  eng::Node* CreateRenderDinosaur(int level, bool isFly);
  // The video button: one more copy of the shown dinosaur after the video.
  void GetDinasaur();
  // The close buttons.
  void NoThanks();
  // Closes the panel (fading out), then shows the next queued unit or brings back the board's controls.
  void Hide();

  const char* TypeName() const override { return "GetNew"; }

 private:
  // Display model of a kind and level under `allDinosaur`, made from its template on first use.
  eng::Node* DisplayModel(const std::string& name);
  int framesToCapture_ = 0;
};
