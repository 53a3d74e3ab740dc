// ArenaLoading: the arena's versus screen. For now only what the end of a
// battle asks of it: the versus object, the opponent figure's animator and the
// camera turn to the taunt view.
#pragma once

#include <functional>

#include "engine/Animator.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/MonoSingleton.h"

class ArenaLoading : public MonoSingleton<ArenaLoading> {
 public:
  static inline eng::Handle<eng::Node> pkOb;           // the versus object, active while the arena shows
  static inline eng::Handle<eng::Animator> enemyAnim;  // the opponent figure's animator; may be absent
  // Turns the camera to the taunt view, then runs action (no camera move yet).
  static void ChangeCameraPos(const std::function<void()>& action) {
    if (action) action();
  }
  const char* TypeName() const override { return "ArenaLoading"; }
};
