// DinosaurReward: the higher-level dinosaur offer. After some won levels the
// player is offered a flying dinosaur one level above the highest reached (at
// least level 2, at most the flying maximum) for two rewarded videos; the
// dinosaur goes to the reward stash. Whatever the player does, the panel ends
// in the advance to the next level, once.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "rewards/KindPhoto.h"

class DinosaurReward : public MonoSingleton<DinosaurReward> {
 public:
  static constexpr int kLowestOffer = 2;            // the offer is never below this level
  static constexpr float kCloseButtonDelay = 2.0f;  // seconds of game time
  static constexpr float kGrantedHideDelay = 2.0f;  // seconds between the second video and the close

  eng::Handle<eng::Node> bg;             // the panel's body (child 0)
  eng::Handle<eng::Button> AdButton;     // the video button (scene)
  eng::Handle<eng::Button> normalButton; // the close button (scene)
  eng::Handle<eng::Text> countText;      // the video count, "(0/2)" (scene)
  eng::Handle<KindPhoto> photo;         // the offered dinosaur's photo (scene)
  int adCount = 0;                       // videos watched for the current offer
  int rewardCount = 2;                   // videos needed
  int targetDinosaurLevel = 0;           // level of the offered flying dinosaur
  eng::Handle<eng::CanvasGroup> canvasGroup;  // the body's transparency
  std::string flyDinosaurString = "FlyDinosaur";
  int showCount = 0;                     // times the offer was opened

  // Registers the panel, takes the body and binds the buttons.
  void Awake() override;
  // The video button is usable while a video is available.
  void Update() override;

  // Opens the offer, fading in over `timer` seconds.
  void Show(float timer);
  // Fades out over `timer` seconds, then closes and advances (once per opening).
  void Hide(float timer);
  // The video button.
  void AdButtonClick();
  // Counts one watched video.
  void AddAdCount();

  const char* TypeName() const override { return "DinosaurReward"; }

 private:
  bool closing_ = false;  // the current offer is closing: no second advance
  bool granted_ = false;  // the current offer is paid and closes by itself: no close button
  int opening_ = 0;       // counts openings, so a late action of an earlier one does nothing
};
