// ShotControl: the state a skill door changes: gun steps and shot flags. No
// part of the gun reads it; the bursts it recomputes are never registered.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Particles.h"
#include "foundation/Singleton.h"
#include "runner/Skill.h"

class ShotControl : public Singleton<ShotControl> {
 public:
  static inline std::vector<eng::Handle<eng::ParticleSystem>> ptcList;  // never filled
  static constexpr const char* rateKey = "BaseRateLevel";
  static constexpr const char* damageKey = "BaseDamageLevel";

  std::vector<eng::Handle<eng::ParticleSystem>> workingPtcList;  // bursts in use
  std::array<int, 2> gunLevel{0, 0};          // fire-rate and fire-distance steps
  std::array<int, 6> shotState{0, 0, 0, 0, 0, 0};  // spread, dual, bomb, double, line, bounce
  int baseRate = 4;            // bursts per second at step 0
  float baseDistance = 0.35f;  // burst life at step 0, seconds

  // A door was passed: its skill changes the steps or sets a flag.
  void OnTriggerDoor(Skill skill, int addLevel);

  const char* TypeName() const override { return "ShotControl"; }
};
