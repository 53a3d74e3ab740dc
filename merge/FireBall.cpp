#include "merge/FireBall.h"

#include <set>

#include "engine/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "foundation/AudioManager.h"
#include "foundation/ObjectPoolManager.h"
#include "merge/Dinosaur.h"

namespace {
constexpr float kSoundInterval = 0.1f;
void Play(const char* sound) {
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio(sound, kSoundInterval, false);
}
}  // namespace

// A pooled ball still carries its last flight, so timer and radius are reset too. The tag names
// the victims: an enemy's ball looks for "Dinosaur".
void FireBall::Launch(Dinosaur* at, float hitDamage, bool big, bool byEnemy) {
  target = at;
  damage = hitDamage;
  isCritical = big;
  isEnemyShot = byEnemy;
  radius = kDefaultRadius;
  enemyTag = byEnemy ? "Dinosaur" : "Enemy";
  timer = 0.0f;
}

void FireBall::Update() {
  const float dt = world().time().deltaTime;
  Dinosaur* t = target.get();
  if (t && !t->isDied) {
    const eng::Vec3 aim = t->node()->position() + eng::Vec3(0.0f, kAimHeight, 0.0f);
    const eng::Vec3 to = aim - node()->position();
    const float len = glm::length(to);
    // The length test avoids dividing by zero when the ball is already at the aim point.
    if (len > 1e-6f) node()->SetPosition(node()->position() + to / len * (speed * dt));
    // Distance is measured to the feet, not the aim point. A ball at the aim point is 0.5 away,
    // within the limit of 1.0.
    if (glm::distance(node()->position(), t->node()->position()) < kHitDistance) {
      if (isCritical) {
        Play("RangeAttack");
        SpawnBoom(boom.get());
        // The blast is stronger than the shot: damage 10 hurts for 12.5.
        Explode(kBigHitFactor * damage);
      } else {
        Play("Attack");
        t->SetCurrentHp(t->currentHp() - damage);
        t->InsDamageText(damage, false);
        SpawnBoom(normalBoom.get());
      }
      Return();
    }
    return;
  }
  if (t) {  // the target died on the way
    if (isCritical) {
      SpawnBoom(boom.get());
      // Here the factor is not applied, so damage 10 stays 10. A normal ball just disappears.
      Explode(damage);
    }
    Return();
    return;
  }
  // The target is gone: fly on along the ball's own forward.
  node()->SetPosition(node()->position() + node()->forward() * (speed * dt));
  timer += dt;
  if (timer > kLostFlight) {
    timer = 0.0f;
    if (isCritical) {
      SpawnBoom(boom.get());
      Explode(kBigHitFactor * damage);
    }
    Return();
  }
}

void FireBall::Explode(float hitDamage) {
  std::set<Dinosaur*> hit;  // a unit with several colliders is hurt once
  for (eng::Collider* c : eng::Physics::OverlapSphere(node()->position(), radius)) {
    if (!c || !c->node()->CompareTag(enemyTag)) continue;
    Dinosaur* d = c->node()->GetComponent<Dinosaur>();
    if (!d || !hit.insert(d).second) continue;
    d->SetCurrentHp(d->currentHp() - hitDamage);
    d->InsDamageText(hitDamage, true);
  }
}

// A missing template or pool costs only the effect; the damage does not depend on it.
void FireBall::SpawnBoom(eng::Node* templ) {
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  if (!templ || !pools) return;
  eng::Node* fx = pools->Spawn(templ, node()->position(), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f);
  if (!fx) {
    eng::Log::Debug("no explosion could be taken from its pool");
    return;
  }
  // Both explosions take the big one's scale.
  if (eng::Node* big = boom.get()) fx->SetLocalScale(big->localScale());
}

// The target is dropped so that the resting ball refers to no unit. Without a pool manager the
// node is destroyed instead.
void FireBall::Return() {
  target = nullptr;
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
    pools->DeSpawn(node());
  else
    world().Destroy(node());
}
