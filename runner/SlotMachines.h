// SlotMachines: a breakable machine on the road. Each hit spins its reels; at
// zero it breaks and pays coins (always for a money box, otherwise one time
// in ten) or shows a prize.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"

class SlotMachines : public eng::Component {
 public:
  static constexpr float kHitDamage = 10.0f;
  static constexpr float kSpinSeconds = 1.0f;
  static constexpr int kMinReelStep = 15;   // degrees per frame
  static constexpr int kMaxReelStep = 60;
  static constexpr float kPayChance = 0.1f;
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoins = 500;
  static constexpr float kMachineShrinkSeconds = 0.3f;
  static constexpr float kAwardGrowSeconds = 0.4f;

  float maxHP = 100.0f;
  float currentHP = 100.0f;
  // The machine's body.
  eng::Handle<eng::Node> machine;
  // The reels.
  std::vector<eng::Handle<eng::Node>> wheels;
  // Parent of the prize objects.
  eng::Handle<eng::Node> awards;
  bool isDied = false;
  std::vector<eng::Handle<eng::ParticleSystem>> rewardEffects;
  eng::Handle<eng::ParticleSystem> moneyEffect;
  // Its collider (layer 9).
  eng::Handle<eng::Collider> coll;
  // Reels spinning, and for how long, seconds.
  bool isRotate = false;
  float timer = 0.0f;
  // Always pays coins.
  bool isMoneyBox = false;

  void Awake() override;
  void Start() override;
  // Spins the reels.
  void Update() override;
  // A bullet hit.
  void BeHited();

  const char* TypeName() const override { return "SlotMachines"; }

 private:
  void Payout();
};
