// FireBall: a fire dragon's projectile, taken from its pool at each shot. It
// homes on its target; a normal ball hurts the target alone, a big (critical)
// one explodes and hurts every unit of the victims' side within its radius.
// A ball whose target is destroyed flies on for 2 s and goes back to its pool.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

class Dinosaur;

class FireBall : public eng::Component {
 public:
  static constexpr float kHitDistance = 1.0f;     // world units from the target that count as a hit
  static constexpr float kAimHeight = 0.5f;       // world units above the target's feet the ball aims at
  static constexpr float kLostFlight = 2.0f;      // seconds a ball without a target flies on
  static constexpr float kBigHitFactor = 1.25f;   // a big ball's explosion hurts this times its damage
  static constexpr float kDefaultRadius = 1.0f;   // world units of a big ball's explosion

  float timer = 0.0f;                   // seconds flown without a target
  float speed = 5.0f;                   // world units per second
  eng::Handle<Dinosaur> target;         // the unit it flies at
  float damage = 0.0f;                  // damage of the hit
  bool isCritical = false;              // a big ball
  eng::Handle<eng::Node> boom;          // template of the big explosion
  eng::Handle<eng::Node> normalBoom;    // template of the small explosion
  float radius = kDefaultRadius;        // world units hit by a big ball's explosion
  bool isEnemyShot = false;             // fired by an enemy unit
  std::string enemyTag = "Enemy";       // tag of the units its explosion hurts

  // Sets the ball off at a target (the shooter calls it at every launch).
  void Launch(Dinosaur* at, float hitDamage, bool big, bool byEnemy);
  void Update() override;
  const char* TypeName() const override { return "FireBall"; }

 private:
  // Hurts every unit tagged enemyTag within radius, each once.
  void Explode(float hitDamage);
  void SpawnBoom(eng::Node* templ);
  void Return();
};
