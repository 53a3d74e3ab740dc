// Weapon: the gun of one hero model. Fires pooled bullets from its fire
// points in one of four patterns; the start panel's stored upgrade levels set
// its base interval and the bullets' damage, the gates change it during a run.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

class Bullet;

class Weapon : public eng::Component {
 public:
  enum class WeaponType { gun = 0, dualGun = 1, doubleGun = 2, doubleDualGun = 3 };

  static constexpr float kBaseAttackRate = 0.4f;   // seconds between shots at upgrade level 0
  static constexpr float kBaseAttackDis = 0.3f;    // seconds a bullet lives
  static constexpr float kRateStep = 0.01f;        // seconds per fire-rate level
  static constexpr float kMinAttackRate = 0.01f;   // seconds
  static constexpr float kPairGap = 0.5f;          // world units between the two bullets of a dual shot
  // Highest upgrade level read from the store; a larger or negative stored value is clamped.
  static constexpr int kMaxUpgradeLevel = 1000;
  static constexpr const char* RateKey = "BaseRateLevel";
  static constexpr const char* DamageKey = "BaseDamageLevel";

  // The firing pattern.
  WeaponType type = WeaponType::gun;
  // Not used.
  WeaponType originalType = WeaponType::gun;
  // The gun's visible parts.
  std::vector<eng::Handle<eng::Node>> weaponObjs;
  // Where bullets leave from: entries 0 and 1.
  std::vector<eng::Handle<eng::Node>> firePoints;
  // The bullet template.
  eng::Handle<Bullet> bulletPrefab;
  // The size a bullet grows to, world units.
  float bulletSize = 0.25f;
  // Seconds between shots.
  float attackRate = kBaseAttackRate;
  // Bullet life, seconds.
  float attackDistance = kBaseAttackDis;
  float originalBulletSize = 0.25f;
  float originalAttackRate = kBaseAttackRate;
  float originalAttackDis = kBaseAttackDis;
  // Seconds since the last shot.
  float timer = 0.0f;

  // Captures the base values.
  void Start() override;
  // Fire points face the hero's facing.
  void Update() override;
  // Counts the interval and shoots when it has passed.
  virtual void Attack();
  // One shot of the current pattern.
  virtual void Shoot();
  // Single fire with the base values, then the upgrade levels.
  virtual void Init();
  // Applies the stored upgrade levels.
  virtual void RefreshRateAndDamage();

  // The stored upgrade levels, clamped to 0..kMaxUpgradeLevel (a bad value is logged).
  static int StoredRateLevel();
  static int StoredDamageLevel();
  // Damage a cage hit deals at damage level d.
  static int HitDamage(int d) { return 2 * d + 10; }

  const char* TypeName() const override { return "Weapon"; }

 private:
  void Spawn(const eng::Vec3& pos, const eng::Quat& rot);
  bool started_ = false;
};
