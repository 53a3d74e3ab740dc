// Dinosaur: the unit component on every dinosaur template ("Dinosaur"n for
// ground dinosaurs, "FlyDinosaur"n for fire dragons). A copy on the board or in
// the enemy line-up is a battle unit; the template itself is the record of a
// kind and level that the board, the buy panel, the rewards and the book pass
// around. The board reads `level`, `isFireDragon`, `idleHeight` and
// `isCollected`; the battle behaviour lives with the battle.
#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"

class Dinosaur : public eng::Component {
 public:
  static constexpr float kDefaultAttackInterval = 2.0f;   // seconds of real time between two attacks
  static constexpr float kDefaultCriticalChance = 0.2f;   // chance in [0, 1]

  float MaxHp = 0.0f;                                 // hit points when full: 10 x (level + 1)^2, set when the unit wakes
  float Damage = 0.0f;                                // damage of one normal hit, set when the unit wakes
  float attackInterval = kDefaultAttackInterval;      // seconds of real time between two attacks
  float criticalChance = kDefaultCriticalChance;      // chance that an attack is critical (template may differ)
  std::string photo;                                  // sprite of the kind shown by panels, the stash and the book
  std::string dinosaurName;                           // name of the kind shown by the book
  bool isCollected = false;                           // the kind is unlocked in the book (set on the template)
  int level = 0;                                      // level from 0; the player sees level + 1
  float _currentHp = 0.0f;                            // hit points left, behind currentHp
  eng::Handle<eng::Animator> anim;                    // the unit's animator, taken when it wakes
  eng::Handle<eng::Image> lifeBar;                    // filled image of the life bar; its parent is the bar holder
  int money = 0;                                      // coin pickups dropped on death: level + 1
  eng::Handle<Dinosaur> attackMomentTarget;           // the target when the last attack animation started
  eng::Handle<Dinosaur> target;                       // the unit being attacked
  bool isDied = false;                                // the unit is dead
  float speed = 0.0f;                                 // world units per second: 0 or 2; drives "Walk"
  float idleHeight = 0.0f;                            // world units above its cell at which the unit stands
  eng::Handle<eng::Collider> coll;                    // the unit's collider, taken when it wakes
  std::vector<std::string> normalAttack{"Attack01", "Attack02"};  // animator states of the normal attack
  std::string criticalAttack = "CriticalAttack";      // animator state of the critical attack
  std::string roar = "Roar";                          // animator state of the victory roar
  std::string EnemyTag = "Enemy";                     // tag of enemy units
  std::string DinosaurTag = "Dinosaur";               // tag of the player's units
  std::string MoneyString = "Money";                  // resource (and pool) of the coin pickup
  std::string AttackStr = "Attack";                   // every attack clip name holds it; also the hit sound
  std::string WalkStr = "Walk";                       // walking state and the bool that requests it
  eng::Vec3 originalPos{0.0f};                        // local position restored by a revival
  eng::Quat originalRot{1.0f, 0.0f, 0.0f, 0.0f};      // local rotation restored by a revival
  eng::Color originalColor{1.0f};                     // body colour restored by a revival
  bool isFireDragon = false;                          // a flying fire dragon (ranged); false for ground
  std::string fireBallPrefab;                         // resource of the fireball template ("" for ground kinds)
  eng::Handle<eng::Node> fireBallPoint;               // where fireballs appear
  float fireBallSize = 1.0f;                          // scale factor of this unit's fireballs
  eng::Vec3 obsPos{0.0f};                             // local position of the model shown in a runner cage
  eng::Vec3 obsScale{1.0f};                           // local scale of the model shown in a runner cage
  float lastAttackTime = 0.0f;                        // real time (seconds since start) of the last attack
  std::string remove = "-";                           // prefix of the damage number
  std::string followTag = "Follow";                   // tag and layer name given to a runner model

  // Hit points of this kind and level as the book and panels show them: 10 x (level + 1)^2.
  float GetHp() const { return 10.0f * static_cast<float>((level + 1) * (level + 1)); }
  // Damage of one attack as shown: (level + 1) x (2 x level + 2), or x (3 x level + 2) when flying.
  float GetAttack() const { return static_cast<float>((level + 1) * ((isFireDragon ? 3 : 2) * level + 2)); }

  const char* TypeName() const override { return "Dinosaur"; }
};
