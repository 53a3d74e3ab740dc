// ObsControl: a cage on the road, holding a captive ground dinosaur (or, as a
// key box, a key). The gun shoots it down; at zero hit points the dinosaur is
// freed and follows the hero or becomes its mount, or the key flies to the
// lucky-box counter.
#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"

class ObsControl : public eng::Component {
 public:
  static constexpr float kFullHeight = 0.55f;     // world units above the rested position at full hit points
  static constexpr float kQuarterSink = 0.1375f;  // world units sunk per quarter of hit points lost
  static constexpr float kHitYaw = 0.1f;          // degrees turned per hit
  static constexpr float kKeyBob = 0.25f;         // world units
  static constexpr float kKeyBobSeconds = 3.0f;
  static constexpr float kKeyRise = 1.5f;         // world units
  static constexpr float kKeyRiseSeconds = 0.4f;
  static constexpr float kMountSwapSeconds = 0.5f;
  static constexpr int kBarCount = 4;
  static constexpr int kMaxKeys = 3;

  // Hit points left.
  int hp = 100;
  // Shows hp.
  eng::Handle<eng::Text> hpText;
  // Parent of the 4 damage bars.
  eng::Handle<eng::Node> under;
  // hp when the cage woke.
  int maxHp = 100;
  // Not used.
  eng::Tween tweener;
  // Local position and Euler angles in the template.
  eng::Vec3 oriLocalPos{0.0f};
  eng::Vec3 oriLocalRot{0.0f};
  // Floating damage number template (nothing shows it).
  eng::Handle<eng::Text> damageTextPF;
  // Level of the captive dinosaur.
  int level = 0;
  // The model in the cage: the dinosaur or the key.
  eng::Handle<eng::Node> DinosaurModel;
  // This cage is a key box.
  bool KeyBoxObs = false;
  // The key model template (key boxes).
  eng::Handle<eng::Node> KeyModel;
  // The cage's own collider.
  eng::Handle<eng::Collider> coll;
  std::string dinoStr = "Dinosaur";
  // The cage has been broken.
  bool die = false;
  std::string walk = "Walk";
  std::string remove = "-";

  void Awake() override;
  // Puts the captive (or the key) in.
  void Start() override;
  // A bullet hit.
  virtual void OnShot(int damage);
  // The cage breaks.
  virtual void Die();

  const char* TypeName() const override { return "ObsControl"; }

 private:
  void BreakKeyBox();
  void FreeDinosaur();
};
