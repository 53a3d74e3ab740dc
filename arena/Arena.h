// Arena: the switch between the campaign's home screen and the offline arena.
// It owns the home screen's arena button (offered from displayed level 7 on,
// outside A/B version A) and its first-time hint, the cut-over into and out of
// the arena (a captured frame that dissolves away), the arena's leave and
// start-matching buttons, and the flag `isArena` that the board, the battle
// and the panels read to choose their arena behaviour.
#pragma once

#include <memory>

#include "arena/EnergyComsumption.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MonoSingleton.h"


class Arena : public MonoSingleton<Arena> {
 public:
  static constexpr float kSlideSeconds = 0.5f;     // seconds of real time the home button slides
  static constexpr float kShownX = 0.0f;           // the shown home button's offset from its place
  static constexpr float kHiddenX = 200.0f;        // how far the home button slides off its edge
  static constexpr float kTipScale = 1.15f;        // the hint's pulse, times the button's own scale
  static constexpr float kTipSeconds = 0.8f;       // seconds of game time of one pulse
  static constexpr float kCutSeconds = 0.5f;       // seconds of game time of a cut-over's dissolve
  static constexpr float kPunchSeconds = 0.3f;     // seconds of game time of the start button's punch
  static constexpr int kOfferedFromLevel = 7;      // displayed level from which the arena is offered
  static constexpr int kKeepScenePlaceFrom = 5;    // displayed levels 5 and 6 keep the button where the scene put it
  static constexpr const char* kDissolve = "_dissolve";
  static constexpr const char* kTipTweenId = "ArenaTip";

  // The home screen's arena button; a click enters the arena.
  eng::Handle<eng::Button> openButton;
  // The piece that slides in (anchored x 0) and out (anchored x 200).
  eng::Handle<eng::RectTransform> openButtonTrans;
  // The arena's leave button, shown only in the arena's merge phase.
  eng::Handle<eng::Button> backButton;
  // The screen-covering picture of the frame captured at a cut-over's start.
  eng::Handle<eng::RawImage> cutToImage;
  // The overlay's material; the cut-over animates its "_dissolve" from 0 (frame shown) to 1 (gone).
  std::shared_ptr<eng::Material> dissolveMat;
  // The arena's scenery, active only in the arena.
  eng::Handle<eng::Node> arenaMap;
  // Starts an arena match; active only in the arena's merge phase.
  eng::Handle<eng::Button> startMatchingButton;
  // The hint bubble: the arena object's first child, taken at wake.
  eng::Handle<eng::Node> tipBg;
  // True from the start of entering until the start of leaving.
  static inline bool isArena = false;
  // The energy widget, visible (scale one) only in the arena (scene).
  eng::Handle<Vorn::EnergyComsumption> energyComsumption;

  // Registers, takes the hint and the overlay's material, binds the clicks, gates the home button.
  void Awake() override;
  // The start button follows the board and the energy while in the arena.
  void Update() override;
  void OnDestroy() override;

  // Slides the home button in when the arena is offered (the argument is not used).
  void Show(float timer = 0.0f);
  // Slides the home button out (the argument is not used).
  void Hide(float timer = 0.0f);
  // The first-time hint: the bubble, the button slid in and pulsing.
  void DoTip();
  // Enters the arena.
  void CutTo();
  // Leaves the arena for the campaign's home screen.
  void Back();
  // Starts a match: one energy, the roster saved, the versus screen.
  void MatchingEnemy();
  // The energy widget's object inactive (true) or active (false).
  void HideenergyComsumption(bool hide);
  // The start button takes clicks exactly when the board holds a unit and energy remains.
  void JudegeHaveEnergy(bool hasDinosaur);
  // Reports the match start and counts it.
  void ThinkingSetData();

  // True when the arena is offered: outside version A, from displayed level 7.
  static bool IsOffered();
  // True while a match's start is under way (from the click until the button goes away).
  bool isMatching() const { return matching_; }

  const char* TypeName() const override { return "Arena"; }

 private:
  void Slide(float x);
  void Dissolve(std::function<void()> done);
  void ShowCapturedFrame();

  bool matching_ = false;
  eng::Tween slide_;
  float buttonHomeX_ = 0.0f;   // the home button's anchored x in the scene
  float buttonAway_ = kHiddenX;  // its slide off the nearest screen edge
  eng::Tween dissolve_;
};
