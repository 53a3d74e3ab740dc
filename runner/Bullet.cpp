#include "runner/Bullet.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/motion/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "runner/BulletFlight.h"
#include "runner/ObsControl.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/SlotMachines.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"

namespace {

// Null without a living hero, controller or gun; callers then fall back to default values.
Weapon* CurrentGun() {
  if (!PlayerControl::RunnerPlayerMove::isInstanceAlive()) return nullptr;
  WeaponController* wc = PlayerControl::RunnerPlayerMove::instance()->weaponController.get();
  return wc ? wc->weapon.get() : nullptr;
}

}  // namespace

void Bullet::Awake() {
  if (!trail) trail = node()->GetComponent<eng::TrailRenderer>();
}

void Bullet::OnSpawnBefore() { node()->SetLocalScale(eng::Vec3(kSpawnScale)); }

void Bullet::OnSpawnEnd() {
  lastPos = node()->position();
  const Weapon* gun = CurrentGun();
  eng::tween::Kill(node());
  eng::tween::Scale(node(), gun ? gun->bulletSize : kSpawnScale, kGrowSeconds);
  if (eng::TrailRenderer* t = trail.get()) t->SetEnabled(true);
}

void Bullet::OnDeSpawn() {
  timer = 0.0f;
  shotGun = nullptr;
  damage = static_cast<float>(Weapon::HitDamage(Weapon::StoredDamageLevel()));
  if (eng::TrailRenderer* t = trail.get()) {
    // Clearing the trail keeps the next shot from drawing a streak from the old position.
    t->Clear();
    t->SetEnabled(false);
  }
}

void Bullet::ReturnToPool() {
  // A growth tween still running must not go on scaling a pooled node.
  eng::tween::Kill(node());
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
    pools->DeSpawn(node());
  else
    node()->SetActive(false);
}

void Bullet::Update() {
  timer += world().time().deltaTime;
  const Weapon* gun = CurrentGun();
  const float life = gun ? gun->attackDistance : Weapon::kBaseAttackDis;
  if (timer > life && node()->activeInHierarchy()) {
    timer = 0.0f;
    ReturnToPool();
  }
}

void Bullet::FixedUpdate() {
  if (!PlayerControl::RunnerPlayerMove::isInstanceAlive()) return;
  lastPos = node()->position();
  // The direction is read anew each step, so bullets in flight turn with the hero.
  const eng::Vec3 dir = PlayerControl::RunnerPlayerMove::instance()->node()->forward();
  const float step = shootSpeed * world().time().fixedDeltaTime;
  // The ray covers exactly the coming step, so thin colliders are not skipped: 30 units a second
  // over 0.02 seconds makes 0.6 units.
  auto hit = world().GetService<eng::PhysicsWorld>().Raycast(lastPos, dir, step, kObstacleMask);
  world().GetService<BulletFlight>().MoveLater(node(), lastPos + dir * step);
  if (!hit) return;
  eng::Node* target = hit->node();
  // Plain obstacles let the bullet through to the cages behind them.
  if (ObsControl* cage = target->GetComponent<ObsControl>()) {
    Hit(hit->point);
    cage->OnShot(static_cast<int>(damage));
  }
  if (SlotMachines* slot = target->GetComponent<SlotMachines>()) {
    Hit(hit->point);
    slot->BeHited();
  }
}

// Shows the effect, if there is one, and retires the bullet in either case.
void Bullet::Hit(const eng::Vec3& point) {
  if (eng::Node* fx = hitFVXPrefab.get())
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
      if (eng::Node* e = pools->Spawn(fx, point, fx->rotation(), 0.0f)) e->SetLocalScale(eng::Vec3(hitScale));
  ReturnToPool();
}
