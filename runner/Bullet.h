// Bullet: a pooled shot. Flies along the hero's facing for the gun's bullet
// life, casting a ray over every physics step against the obstacle layer; a
// hit damages a cage or a slot machine.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "foundation/IPoolObjectBase.h"
#include "foundation/PhysicsLayers.h"

class WeaponController;

class Bullet : public eng::Component, public IPoolObjectBase {
 public:
  enum class BulletType { rifle = 0, shot = 1, sniper = 2 };
  static constexpr unsigned kObstacleMask = LayerMask(kObstacleLayer);
  static constexpr float kSpawnScale = 0.5f;
  static constexpr float kGrowSeconds = 0.3f;

  // Not used.
  BulletType type = BulletType::rifle;
  // World units per second.
  float shootSpeed = 30.0f;
  // What the bullet carries (see Weapon::HitDamage for what a hit deals).
  float damage = 10.0f;
  // Cleared on return to the pool.
  eng::Handle<WeaponController> shotGun;
  // The hit effect template.
  eng::Handle<eng::Node> hitFVXPrefab;
  // Not used.
  eng::Vec3 Dir{0.0f};
  // Seconds alive.
  float timer = 0.0f;
  // Position before the current step.
  eng::Vec3 lastPos{0.0f};
  // The bullet's trail, if any.
  eng::Handle<eng::TrailRenderer> trail;
  // Scale of the hit effect.
  float hitScale = 1.0f;

  void Awake() override;
  // Returns to the pool when its life is over.
  void Update() override;
  // Flies one step and casts the ray over it.
  void FixedUpdate() override;

  void OnInstant() override {}
  void OnSpawnBefore() override;
  void OnSpawnEnd() override;
  void OnDeSpawn() override;

  const char* TypeName() const override { return "Bullet"; }

 private:
  void Hit(const eng::Vec3& point);
  void ReturnToPool();
};
