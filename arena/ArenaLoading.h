// ArenaLoading: the arena's versus screen. After the start button the
// player's card slides in from the left, the opponent side from the right,
// and a roulette of made-up opponents spins, slows down and stops on one card.
// Then the screen makes way: the camera swings to the enemy rider, who taunts,
// the enemy army is generated, the fight display is shown, the camera takes
// the fight pose and the fight starts, 6 s after the roulette's end.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "arena/MatchingEnemy.h"
#include "engine/motion/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "runner/PlayerMods.h"

class ArenaLoading : public MonoSingleton<ArenaLoading> {
 public:
  static constexpr float kCardOffX = 600.0f;        // anchored x of a card slid off screen (left: negative)
  static constexpr float kLightSeconds = 0.4f;      // seconds of game time
  static constexpr float kSlideSeconds = 0.6f;      // seconds of game time the cards slide in
  static constexpr float kFlashDelay = 0.2f;        // seconds of game time after the light
  static constexpr float kFlashSeconds = 0.4f;      // seconds of game time
  static constexpr float kSmallFlashRest = 8.0f;    // the small flash's scale at rest
  static constexpr float kRollMin = 1.0f;           // seconds of the roulette's shortest run
  static constexpr float kRollMax = 1.5f;           // seconds of its longest run
  static constexpr float kFirstStep = 0.04f;        // seconds of the roulette's first step
  static constexpr float kStepGrowth = 1.35f;       // each step this much longer than the one before
  static constexpr float kStopDelay = 0.5f;         // seconds of game time from the roulette's end to MatchingOver
  static constexpr float kHideSeconds = 0.4f;       // seconds of game time the screen closes in
  static constexpr float kCameraSeconds = 1.0f;     // seconds of game time of each camera move
  static constexpr float kActionDelay = 2.0f;       // seconds after ChangeCameraPos before its action
  static constexpr float kFightPoseDelay = 3.5f;    // seconds after MatchingOver before the fight pose
  static constexpr float kFightStartDelay = 1.5f;   // seconds after the fight pose before the fight
  static constexpr float kRiderGrowSeconds = 0.4f;  // seconds of game time
  static constexpr float kHudFadeSeconds = 0.6f;    // seconds of game time the fight display fades in
  static constexpr float kCrossFadeSeconds = 0.2f;  // seconds of the rider's animation blends
  static constexpr const char* kAuraPool = "ElementalAuraNature";

  // The player's card; anchored x -600 is off screen left, 0 shown.
  eng::Handle<eng::RectTransform> self;
  // The opponent side with the roulette; anchored x 600 is off screen right, 0 shown.
  eng::Handle<eng::RectTransform> enemy;
  // The card that last entered the centre slot; after the roulette, the opponent.
  eng::Handle<MatchingEnemy> targetEnemy;
  // Decorations animated by their fill (0 to 1).
  eng::Handle<eng::Image> light;
  eng::Handle<eng::Image> bigFlash;
  // Decoration animated by its scale (8 at rest, 1 shown, 0 hidden).
  eng::Handle<eng::Image> smallFlash;
  // The player's card: portrait, flag and name.
  eng::Handle<eng::Image> playerPhoto;
  eng::Handle<eng::Image> playerCountry;
  eng::Handle<eng::Text> playerName;
  // The enemy rider model of this match.
  eng::Handle<eng::Node> enemyMod;
  // Holder of the enemy rider models, one child per hero model, in hero-model order (scene).
  eng::Handle<eng::Node> enemyTrans;
  // The player's side point of the arena; the hero stands there in the arena (scene).
  eng::Handle<eng::Node> selfTrans;
  // The enemy rider's animator; the battle end sets its "Success"/"Fail"; may be none.
  static inline eng::Handle<eng::Animator> enemyAnim;
  // The roulette cards.
  std::vector<eng::Handle<MatchingEnemy>> MatchingEnemies;
  // The five roulette slot points, slots 0 to 4; slot 2 is the centre (scene).
  eng::Handle<eng::Node> preEnemy, firstEnemy, secondEnemy, thirdEnemy, endTrans;
  // World positions of the slot points, taken at wake (index = slot).
  std::vector<eng::Vec3> targetList;
  // Seconds of the roulette's remaining run; 5 before the first roll.
  float randomTime = 5.0f;
  // The roulette is counting down.
  bool startRoll = false;
  // Seconds of the current roulette step.
  float rollSpeed = kFirstStep;
  // The camera's taunt pose, looking at the enemy rider (scene).
  eng::Handle<eng::Node> tauntPOs;
  // The enemy rider's taunt animation states.
  std::array<std::string, 4> animName{"Taunt1", "Taunt2", "Taunt3", "Taunt4"};
  // The platforms under the two cards.
  eng::Handle<eng::Node> girSelf;
  eng::Handle<eng::Node> girEmeny;
  // Active in the hierarchy exactly while the arena is shown: the battle end's arena test (scene).
  static inline eng::Handle<eng::Node> pkOb;

  // Registers and takes the slot points' positions.
  void Awake() override;
  // Counts the roulette down; its end leads to MatchingOver.
  void Update() override;

  // Opens the versus screen and runs the whole sequence up to the fight.
  void Show();
  // Slides the cards out and closes the screen (0.4 s).
  void Hide();
  // Fills the player's card.
  void SetLoadingInfo();
  // Puts the cards and decorations in their start state.
  void Reset();
  // Both platforms active or inactive.
  void SetFloor(bool isShow);
  // One roulette step, then the next one a little slower while run time remains.
  void Roll();
  // The end of the roulette and the lead-in to the fight.
  void MatchingOver();
  // The camera to the taunt pose over 1 s; the action (if any) 2 s later.
  static void ChangeCameraPos(const std::function<void()>& action);

  // The portrait of a hero model: its first skin's photo, larger for the skins 14 and 16;
  // no portrait for a model without skins.
  static void SetPortrait(eng::Image* img, const PlayerMods* mod);
  // True when the model's first skin has a large portrait (14 or 16).
  static bool HasLargePortrait(const PlayerMods* mod);

  const char* TypeName() const override { return "ArenaLoading"; }

 private:
  eng::Node* Panel() const { return node()->child(0); }
  // Takes the world positions of the five slot points.
  void TakeSlotPoints();
};
