// TestCurvy: the run control of the runner act. It sits on the object the road
// follower carries along the level's road (the hero is its child) and owns the
// phase changes of a run: start, death, revival, reset and the road's end.
#pragma once

#include <vector>

#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/core/Handle.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineFollower.h"
#include "foundation/Singleton.h"

class TestCurvy : public Singleton<TestCurvy> {
 public:
  static constexpr float kRunSpeed = 3.0f;          // world units per second along the road
  static constexpr float kReviveStepBack = 0.02f;   // relative road position stepped back at a revival
  static constexpr float kGodSeconds = 1.0f;        // seconds of invulnerability after a revival
  static constexpr float kCamToRunSeconds = 1.0f;   // camera from the home pose to the running pose
  static constexpr float kBoardFlightSeconds = 2.0f;
  static constexpr const char* FirstTapKey = "FirstTapToStart";
  static constexpr const char* StartBattleKey = "startBattle";

  // The current level's road splines; the first is the road the hero runs.
  std::vector<eng::Handle<eng::Spline>> lines;
  // The road follower on the same object.
  eng::Handle<eng::SplineFollower> ctl;
  // The hero model's animator (kept current by the hero's model change).
  eng::Handle<eng::Animator> anm;
  // The scene's main camera.
  eng::Handle<eng::Camera> mainCam;
  // Runs finished so far (stored under "startBattle").
  int battleNumber = 0;
  // Seconds of invulnerability left.
  float godTime = 1.0f;
  // The hero is dead (death panel open).
  bool die = false;

  // Registers, takes the camera and the follower, binds the road's end, runs Init.
  void Awake() override;
  // Counts the invulnerability down.
  void Update() override;
  // Points the follower at the first road and reads the run counter.
  void Init();
  // Starts a run (the start tap).
  void StartGame();
  // The hero touched an obstacle.
  void Die();
  // Revives the hero after a watched video.
  void Resurrect();
  // Back to the start of the current level's road.
  void ReStart();
  // Hero back to rest.
  void InitPlayerMove();
  // The end of the road (the follower's end event).
  void Final();
  // The finish bookkeeping of a run that reached the road's end.
  void ThinkingSetData();

  const char* TypeName() const override { return "TestCurvy"; }

 private:
  // The first road, or none (logged once per level).
  eng::Spline* FirstLine();
  // Sets the animator flag when the hero has an animator.
  void SetFlag(const char* name, bool value);
};
