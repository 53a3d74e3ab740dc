// ToolsManager: the game scene's service object: delayed actions that outlive
// the panel that asked for them, the arena camera pose, and the weighted draw
// of the lucky wheel. Placed once in the game scene; reached as
// ToolsManager::Instance().
//
// Delays belong to the tools manager's object: they run even when the caller
// is hidden or gone, and end without running when the tools object goes.
// Capture what the action touches through handles, never raw pointers.
#pragma once

#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

class ToolsManager : public MonoSingleton<ToolsManager> {
 public:
  eng::Handle<eng::Node> pvpCamTrans;  // the arena camera point; set in the scene
  eng::Vec3 pvpCamStartPos{0.0f};      // world position of the arena camera point, taken at start
  eng::Quat pvpCamStartRot{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation of the arena camera point, taken at start

  // Takes the arena camera pose (after start-up has moved the point for narrow screens).
  void Start() override;

  // Runs action once after seconds of game time; never inside the call, at the earliest next frame.
  void DelayBySecond(float seconds, std::function<void()> action);
  // The routine behind DelayBySecond; start it on the tools manager's object.
  eng::Routine WaitSomeTime(float seconds, std::function<void()> action);
  // Runs action after ceil(frames) frame ends; at once, inside the call, for 0 or less.
  void DelayByFrame(float frames, std::function<void()> action);
  // A weighted index: roll r in 1..total, the first i whose running weight sum exceeds r, else 0.
  int RandomButUnfair(const std::vector<int>& rate, int total);
  // The index a roll r picks from the weights (the rule RandomButUnfair draws with).
  static int IndexOfRoll(const std::vector<int>& rate, int r);
};
