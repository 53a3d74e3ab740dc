// ToolsManager: the game scene's service object: the shared cameras and the
// arena camera pose, the switch of the main camera between the runner and the
// arena, delayed actions that outlive the panel that asked for them, world to
// canvas positions, screen captures, and the weighted draw of the lucky
// wheel. Placed once in the game scene; reached as ToolsManager::Instance().
//
// Delays belong to the tools manager's object: they run even when the caller
// is hidden or gone, and end without running when the tools object goes.
// Capture what the action touches through handles, never raw pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/core/Picture.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MonoSingleton.h"

class ToolsManager : public MonoSingleton<ToolsManager> {
 public:
  static constexpr float kArenaFieldOfView = 70.0f;  // degrees, the main camera's view in the arena

  eng::Handle<eng::Camera> mainCam;    // the scene's main camera, taken at start
  eng::Handle<eng::Camera> UICam;      // the camera that draws the interface canvas; set in the scene
  eng::Handle<eng::Node> pvpCamTrans;  // the arena camera point; set in the scene
  eng::Vec3 pvpCamStartPos{0.0f};      // world position of the arena camera point, taken at start
  eng::Quat pvpCamStartRot{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation of the arena camera point, taken at start
  eng::Handle<eng::Camera> currentCam;  // the camera the board and the coin HUD convert screen points with

  // Takes the main camera and the arena camera pose (after start-up has moved
  // the point for narrow screens).
  void Start() override;

  // Runs action once after seconds of game time; never inside the call, at the earliest next frame.
  void DelayBySecond(float seconds, std::function<void()> action);
  // The routine behind DelayBySecond; start it on the tools manager's object.
  eng::Routine WaitSomeTime(float seconds, std::function<void()> action);
  // Runs action after ceil(frames) frame ends; at once, inside the call, for 0 or less.
  void DelayByFrame(float frames, std::function<void()> action);
  // Canvas position (from the canvas centre, for an element anchored there) of
  // a world point seen by cam (none: the main camera); the centre when there
  // is no camera or the screen has no area.
  eng::Vec2 WorldToUgui(eng::Vec3 position, eng::RectTransform* canvasRect, eng::Camera* cam);
  // A new screen-sized picture of what WorldCamera sees with the interface on
  // top; the caller owns it.
  std::unique_ptr<eng::Picture> CameraCapture(eng::Camera* WorldCamera);
  // Runner (true): the hero puts the main camera back to its runner pose.
  // Arena (false): the main camera takes the arena pose and view.
  void ChangeCam(bool isRunning);

  // A made-up surname for an arena opponent, from its own freshly seeded generator.
  static std::string GenerateSurname();
  // Where GenerateSurname takes each seed from; unset: the machine's random device (tests set it).
  static inline std::function<uint64_t()> surnameSeed;

  // A weighted index: roll r in 1..total, the first i whose running weight sum exceeds r, else 0.
  int RandomButUnfair(const std::vector<int>& rate, int total);
  // The index a roll r picks from the weights (the rule RandomButUnfair draws with).
  static int IndexOfRoll(const std::vector<int>& rate, int r);
};
