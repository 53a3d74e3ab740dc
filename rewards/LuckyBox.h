// LuckyBox: one egg of the lucky-box screen. A tap spends a key, rolls the
// reward and grants it in the same flush as the key (coins, a flying dinosaur
// for the reward stash, or, for the last egg of an opening, the screen's best
// reward: a skin, or a larger sum of coins), then plays the breaking
// animation, whose events burst the egg open and reveal what was granted.
//
// Layout of an egg button: child 0 holds the lights (its children 1 gold and
// 2 normal); the breaking animation is on a child with an Animator (states
// "Idle" and "Broken", the events "PlayEffect" then "GetRewards") and an
// AnimationParentEvent; children 3, 4 and 5 are the coin, skin and dinosaur
// rewards (child 0 of the last two carries the picture).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/motion/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/RewardDinosaur.h"
#include "rewards/Skin.h"

class LuckyBox : public eng::Component {
 public:
  static constexpr float kRevealWaitSeconds = 0.4f;  // seconds of game time before the reward pops in
  static constexpr float kRevealPopSeconds = 0.4f;   // seconds of game time of the pop
  static constexpr float kDinosaurChance = 0.8f;     // a roll above this gives a dinosaur
  static constexpr float kDinosaurLevelScale = 0.65f;

  // One revealed reward and its grant.
  struct Reward {
    enum class RewardType { Money = 0, Skin = 1, Dinosaur = 2 };
    RewardType type = RewardType::Money;
    eng::Handle<eng::RectTransform> rectTrans;  // where the coin flight starts, or none
    int count = 0;                              // coins for Money, 1 otherwise
    eng::Handle<RewardDinosaurRecord> dinosaur;  // the dinosaur rolled for this reward
    eng::Handle<Skin> skin;                      // the skin pictured when the screen opened

    // Grants the reward: the dinosaur into the stash, the skin, or the coins (credited now, shown by Reveal).
    void GetReward() const;
  };
  using RewardType = Reward::RewardType;

  int boxId = 0;                                  // the egg's number, in its storage key (scene)
  eng::Handle<eng::RectTransform> rect;           // its own; the start of the coin flight
  eng::Handle<eng::Animator> eggAnim;             // the breaking animation
  eng::Handle<eng::Button> boxButton;             // its own button
  eng::Handle<eng::ParticleSystem> openEffect;    // the burst
  eng::Handle<eng::Node> goldLight;               // the light of a dinosaur or of the last egg
  eng::Handle<eng::Node> normalLight;             // the light of a closed egg
  // The last rolled dinosaur reward, shared by every egg.
  static inline eng::Handle<RewardDinosaurRecord> rewardDinosaur;
  eng::Handle<eng::Node> moneyReward;             // the coin reward's object
  eng::Handle<eng::Node> skinReward;              // the skin reward's object
  eng::Handle<eng::Node> dinosaurReward;          // the dinosaur reward's object
  eng::Handle<eng::Text> moneyCountText;          // the coin reward's number
  bool isOpen = false;                            // opened since the last reset
  bool isTheLastOne = false;                      // no other egg was closed when this one opened

  // "Box" followed by boxId: where the revealed reward's record is stored.
  std::string boxKey() const { return "Box" + std::to_string(boxId); }

  // Takes its parts and binds the tap.
  void Awake() override;
  // Closed look.
  void Start() override;

  // The closed look: "Idle", rewards shrunk away, the normal light on.
  void Init();
  // Closed again, then the closed look.
  void Refresh();
  // The tap: spends a key, rolls and grants the reward (one flush) and breaks the egg.
  void OpenTheBox();
  // The burst of the breaking egg.
  void PlayEffect();
  // Rolls the reward and grants it (from the tap, inside the key's spend and grant).
  void Roll();
  // Reveals the rolled reward (the animation's "GetRewards").
  void Get();
  // Grants a rolled reward, stores its record and keeps it for the reveal.
  void GetReward(RewardType type, eng::RectTransform* rectTransform, int count);
  // The three reveals: the picture or number, a short wait, the pop, then action.
  void MoneyRewardShow(int moneyCount, std::function<void()> action);
  void SkinRewardShow(Skin* skin, std::function<void()> action);
  void DinosaurRewardShow(RewardDinosaurRecord* dinosaur, std::function<void()> action);

  const char* TypeName() const override { return "LuckyBox"; }

 private:
  // Waits, pops the object in and runs action.
  void Pop(eng::Node* reward, std::function<void()> action);
  eng::Handle<eng::Image> shell_;  // the egg's own picture, dimmed once it bursts
  Reward rolled_;                  // granted at the tap, shown by the reveal
  bool unrevealed_ = false;        // rolled_ waits for the animation's reveal
};

// The stored form of a reward record: the type as its number, the rectangle by name, the count.
void to_json(nlohmann::ordered_json& j, const LuckyBox::Reward& r);
void from_json(const nlohmann::ordered_json& j, LuckyBox::Reward& r);
