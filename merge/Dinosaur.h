// Dinosaur: the component on every unit template ("Dinosaur"n, "FlyDinosaur"n).
// A copy on the board or in the enemy line-up is a battle unit: it finds the
// nearest living unit of the other side, walks to it (ground) or shoots
// fireballs at it (fire dragons), strikes when its attack clip raises the hit
// event, shows floating damage numbers and dies greyed, dropping coins when it
// is an enemy. The template itself is also the record of a kind and level
// (level, isFireDragon, photo, dinosaurName, isCollected, the statistics) that
// panels and rewards pass around.
//
// Sides go by tag: "Dinosaur" for the player's units, "Enemy" for the enemy's;
// any other tag (the runner's "Follow" models) takes no part in a battle.
// Every reference to another unit is a weak handle: a unit destroyed mid-battle
// (trashed, a level change) reads as gone, never as a dangling pointer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/motion/Tween.h"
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

  static constexpr float kCriticalPerLoss = 0.1f;        // added per campaign loss in a row
  static constexpr float kMeleeRange = 1.5f;             // world units: a ground unit strikes below this
  static constexpr float kWalkSpeed = 2.0f;              // world units per second
  static constexpr float kLookAtSeconds = 0.5f;          // the turn towards the target
  static constexpr float kCriticalEffectScale = 1.5f;    // the hit effect of a critical strike
  static constexpr float kBigFireBallGrowSeconds = 0.2f;
  static constexpr float kMoneyGrowSeconds = 0.5f;
  static constexpr float kMoneyScale = 2.0f;
  static constexpr float kMoneyLift = 0.5f;              // world units above the feet the coins start
  static constexpr float kDamageRiseSeconds = 2.0f;      // the damage number rises this long
  static constexpr float kDamageFadeDelay = 0.5f;        // seconds before the number fades
  static constexpr float kDamageFadeSeconds = 0.5f;
  static constexpr float kDamageFadeFrom = 0.3f;         // alpha the fade starts from
  static constexpr float kDamageCanvasTilt = 45.0f;      // degrees added to the canvas's x angle
  static constexpr float kCriticalTextScale = 1.2f;
  static constexpr float kNearestStart = 9999.0f;        // world units: nothing this far is found
  static inline const eng::Color kDeadColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline const eng::Color kEnemyBarColor{0.92f, 0.22f, 0.18f, 1.0f};  // an enemy's life bar
  static inline const eng::Color kDamageColor{1.0f, 0.5f, 0.5f, 1.0f};
  static inline const eng::Color kCriticalDamageColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr const char* DamageCanvasPath = "DamageCanvas";  // template and pool of the damage numbers
  static constexpr const char* DeathPuffPath = "DeathPuff";  // template and pool of the puff where a unit falls
  static constexpr const char* DieState = "Die";
  static constexpr const char* IdleState = "Idle";


  // Hit points; writing runs the death rule (a dead unit ignores writes).
  float currentHp() const { return _currentHp; }
  void SetCurrentHp(float value);
  // Statistics of the unit's level and full hit points.
  void Init();
  // Hit points and damage of this kind and level, touching nothing.
  float GetHp() const;
  float GetAttack() const;
  void HideLifeBar();
  void ShowLifeBar();
  // Starts an attack animation when the interval has passed.
  void AttackTarget();
  // Hit events raised by the attack clips.
  void NormalAttack();
  void CriticalAttack();
  void FireBallAttack();
  void SuperBigFireBallAttack();
  // Adds to the damage tally of the unit's side.
  void SetDamageValue(float _damage);
  // A floating damage number over this unit.
  void InsDamageText(float damageNum, bool isCriticalAttack);
  // The first clip playing on the base layer; empty when dead or nothing plays.
  std::string GetCurrentClipInfo() const;
  // The victory roar.
  void WinRoar();
  // Revives the unit in place.
  void Resurrect();
  // Makes the unit an enemy: its tag and the red life bar.
  void ChangeSelfToEnemy();
  // Makes a copy a runner model: tag and layer "Follow", no bar, no collider, no unit.
  void ChangeToFollow();

  // The units enabled in the world, in the order they were enabled.
  static const std::vector<Dinosaur*>& ActiveUnits(eng::World& world);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool Call(std::string_view method) override;
  const char* TypeName() const override { return "Dinosaur"; }

 private:
  void Strike(float damage, bool critical, const eng::Vec3& effectPos, float effectScale);
  void LaunchFireBall(bool big);
  eng::Renderer* BodyRenderer() const;
  // Greys every mesh of the model (the body to kDeadColor, the rest each to a
  // grey of its own lightness), or gives them back the colours they had.
  void GreyModel();
  void UngreyModel();
  void LookTowards(const eng::Vec3& point);

  eng::Tween lookTween_;  // the one look-at turn of this unit, restarted
  eng::Handle<eng::Node> fireBallTemplate_;  // fireBallPrefab, loaded at the first shot
  bool captured_ = false;  // the revival pose was taken
  // The model's other meshes (horns, eyes, wings...) and their colours before the greying.
  std::vector<std::pair<eng::Handle<eng::Renderer>, eng::Color>> greyed_;
};
