// WeaponController: on the hero; drives the current model's gun while the run
// fires and applies the gates.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "runner/Buff.h"
#include "runner/Weapon.h"

class WeaponController : public eng::Component {
 public:
  static constexpr float kRateGateStep = 0.05f;      // seconds
  static constexpr float kDistanceGateStep = 0.1f;   // seconds of bullet life

  // The current model's gun.
  eng::Handle<Weapon> weapon;
  // Its own component (not used further).
  eng::Handle<WeaponController> gunController;
  // The gun fires.
  bool startShoot = false;
  std::string doubleGunAnim = "Double";

  void Awake() override;
  // Fires while startShoot is set.
  void Update() override;
  // Stops firing and resets the gun.
  void Init();
  // Applies a gate.
  void BuffWeapon(Buff::Type buffType, bool isDebuff);
  // Sends one "run_choice" event.
  void ThingkingSetData(const std::string& type, const std::string& propType, float num);

  const char* TypeName() const override { return "WeaponController"; }
};
