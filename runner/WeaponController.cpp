/*
 * Stands between the run and the current gun: startShoot decides whether the gun's Attack is
 * called, and BuffWeapon changes the gun's interval, bullet life or pattern in place. Those
 * changes hold until the gun is reset through Init, and gates are also reported to analytics.
 */
#include "runner/WeaponController.h"

#include "runner/RunnerAnalytics.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/Weapon.h"

namespace {

const char* PatternName(Weapon::WeaponType t) {
  switch (t) {
    case Weapon::WeaponType::gun: return "gun";
    case Weapon::WeaponType::dualGun: return "dualGun";
    case Weapon::WeaponType::doubleGun: return "doubleGun";
    case Weapon::WeaponType::doubleDualGun: return "doubleDualGun";
  }
  // Reached only by a value outside the enum, for which the basic pattern's name is used.
  return "gun";
}

}  // namespace

void WeaponController::Awake() { gunController = this; }

void WeaponController::Update() {
  // While firing is off the gun's timer stands still too, since Attack is what advances it.
  if (!startShoot) return;
  if (Weapon* w = weapon.get()) w->Attack();
}

void WeaponController::Init() {
  startShoot = false;
  if (Weapon* w = weapon.get()) w->Init();
}

// Rate and distance gates change a number and return; pattern gates fall through to the report at
// the end. DualShot and Double combine in either order: gun, dualGun, doubleDualGun or gun,
// doubleGun, doubleDualGun.
void WeaponController::BuffWeapon(Buff::Type buffType, bool isDebuff) {
  Weapon* w = weapon.get();
  if (!w) return;
  using WT = Weapon::WeaponType;
  const WT before = w->type;
  switch (buffType) {
    case Buff::Type::FireRate:
      ThingkingSetData("Gate", "FireRate", kRateGateStep);
      if (!isDebuff) {
        w->attackRate -= kRateGateStep;
        // Keeps the interval positive: 0.03 - 0.05 would be negative and becomes 0.01.
        if (!(w->attackRate > 0.0f)) w->attackRate = Weapon::kMinAttackRate;
      } else {
        w->attackRate += kRateGateStep;
      }
      return;
    case Buff::Type::FireDistance:
      ThingkingSetData("Gate", "FireDistance", -kDistanceGateStep);
      if (!isDebuff)
        w->attackDistance += kDistanceGateStep;
      else if (w->attackDistance - kDistanceGateStep > 0.0f)
        w->attackDistance -= kDistanceGateStep;
      return;
    case Buff::Type::DualShot:
      if (before == WT::gun || before == WT::dualGun)
        w->type = WT::dualGun;
      else if (before == WT::doubleGun)
        w->type = WT::doubleDualGun;
      break;
    case Buff::Type::Double:
      if (eng::Animator* a = PlayerControl::RunnerPlayerMove::instance()->anm.get()) a->SetBool(doubleGunAnim, true);
      if (before == WT::gun || before == WT::doubleGun)
        w->type = WT::doubleGun;
      else if (before == WT::dualGun)
        w->type = WT::doubleDualGun;
      break;
  }
  // A pattern gate that brings nothing new, such as DualShot on a dualGun, is not reported.
  if (w->type != before) ThingkingSetData("Gate", PatternName(w->type), 1.0f);
}

void WeaponController::ThingkingSetData(const std::string& type, const std::string& propType, float num) {
  runner_analytics::Upload("run_choice", Vorn::ThinkingDataManager::SetRunchoice(type, propType, num, "Success"));
}
