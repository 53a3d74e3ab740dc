// Finger: a finger cursor for recording the game: it follows the pointer and
// taps with a little punch. It switches itself off at start and nothing in
// the game switches it on again.
#pragma once

#include "foundation/Singleton.h"

class Finger : public Singleton<Finger> {
 public:
  static constexpr float kPunch = 0.2f;          // scale added at the height of the punch
  static constexpr float kPunchDuration = 0.2f;  // seconds of game time
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1.0f;

  // Switches the cursor off.
  void Start() override;
  // Follows the pointer; punches on a press.
  void Update() override;

  const char* TypeName() const override { return "Finger"; }
};
