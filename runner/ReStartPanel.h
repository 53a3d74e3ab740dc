// ReStartPanel: the runner's death panel. Opened by the hero's death, it
// offers a retry of the level from its start panel, or a revival on the spot
// for a rewarded video. Its visible part is its first child.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class ReStartPanel : public Singleton<ReStartPanel> {
 public:
  static constexpr const char* kRevivePlacement = "runDieAndRevive";
  static constexpr const char* kReviveEvent = "OnRunnerRes";
  static constexpr const char* kRetryPlacement = "restartPanel";

  eng::Handle<eng::Node> waitStart;  // the start panel's object (scene)
  eng::Handle<eng::Button> btn;      // retry: the first child's third child
  eng::Handle<eng::Button> resBtn;   // revive: the first child's fourth child
  eng::Handle<eng::Text> level;      // the HUD's level caption (scene)
  eng::Handle<eng::Text> thislevel;  // the panel's own level caption (scene)

  // Registers, finds the two buttons and wires them.
  void Awake() override;
  // The revive button works only while a video is ready.
  void Update() override;
  // Opens the death panel (not while the start panel shows).
  void Show();
  // Retry: the level again from its start panel.
  void OnClick();
  // Revive: a video, then the run goes on from where the hero fell.
  void OnResClick();
  // The panel's visible part shows.
  bool isShowing() const;

  const char* TypeName() const override { return "ReStartPanel"; }

 private:
  // The retry's steps, in order.
  void Retry();
  // The panel's visible part.
  eng::Node* Body() const;
};
