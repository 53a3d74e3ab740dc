// Buff: a gate on the road. The hero running through it changes the gun:
// fire interval, bullet life, or a step of the firing pattern.
#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

class Buff : public eng::Component {
 public:
  enum class Type { FireRate = 0, FireDistance = 1, DualShot = 2, Double = 3 };
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kEffectScale = 2.0f;

  // Not used.
  std::string Tag = "Player";
  // The effect spawned when the hero runs through.
  eng::Handle<eng::Node> buffEffect;
  // Effect templates of a good and a bad gate.
  eng::Handle<eng::Node> activebuffEffect;
  eng::Handle<eng::Node> debuffEffect;
  // The gate worsens the gun.
  bool isDebuff = false;
  // Label pictures.
  eng::Handle<eng::Node> doubleGunImg;
  eng::Handle<eng::Node> dualShotImg;
  // The number and the name on the label.
  eng::Handle<eng::Text> skillAddNumText;
  eng::Handle<eng::Text> skillNameText;
  // What the gate changes.
  Type BuffType = Type::FireRate;
  // Not used.
  bool isBuffed = false;
  std::string doubleGunAnim = "Double";

  // Finds the label and picks the effect.
  void Awake() override;
  // Fills the label.
  void Start() override;
  // The hero runs through.
  void OnTriggerEnter(eng::Collider& other) override;

  const char* TypeName() const override { return "Buff"; }
};

// The gate type's name on its label and in the reports.
const char* BuffTypeName(Buff::Type type);
