// BuyDinosaur: the merge screen's buy panel and the reward stash. It sells one
// ground and one flying dinosaur at the current buy levels, for coins at a
// price that rises with every coin purchase of the kind, or, once the coins
// have been short for a moment, for a rewarded video. The stash keeps the
// dinosaurs won by rewards (or rescued from a full board) by kind and level,
// until the player taps the stash button to place one.
//
// Layout found at start: child 0 is the content (`parent`); the children of
// its child 0 are, in order, the ground coin button, the ground video button,
// the stash button (its child 0 carries the stash photo), the flying coin
// button and the flying video button; its child 1 carries the no-room hint.
// The panel also works without a layout (the board's tests add it bare).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "merge/RewardDict.h"
#include "rewards/KindPhoto.h"

class Dinosaur;

class BuyDinosaur : public MonoSingleton<BuyDinosaur> {
 public:
  static constexpr int kBasePrice = 200;         // coins of the first purchase of a kind
  static constexpr int kPriceStep = 100;         // coins added by each coin purchase of the kind
  static constexpr int kMaxBuyCount = 1000000;   // a stored count above this is read as this (no overflow)
  static constexpr float kShortCoinSeconds = 1.5f;  // seconds of short coins before the video offer replaces the coin button
  static constexpr float kFlyShowSeconds = 4.0f;    // seconds the panel stays up after a photo flew to it
  static constexpr float kAdBuyDelay = 0.5f;        // seconds of game time between the video and the purchase
  static constexpr float kTipFadeSeconds = 1.0f;    // seconds of each fade of the no-room hint
  static constexpr float kTipHoldSeconds = 1.0f;    // seconds the hint stays fully shown
  static constexpr float kHide2Seconds = 0.3f;      // seconds of the wheel's fade
  static constexpr float kFlyJumpSeconds = 1.0f;    // seconds the flying photo takes to the stash button
  static constexpr float kFlyJumpHeight = 1.0f;     // world units of its jump
  static constexpr float kFlyLandLift = 0.5f;       // world units above the stash button where it lands
  static constexpr float kPulseScale = 1.2f;        // the stash button's pulse
  static constexpr float kPulseHalfSeconds = 0.4f;  // seconds of each half pulse
  static constexpr int kPulseHalves = 4;
  static constexpr const char* kHideTweenId = "BuyDinosaurHide";
  static constexpr const char* kPoolName = "BuyDinosaurFlyImg";  // pool of the flying photo copies

  int dinosaurPrice = kBasePrice;     // coins of the next ground purchase
  int flyDinosaurPrice = kBasePrice;  // coins of the next flying purchase
  eng::Handle<eng::Text> priceText;     // shows the ground price (scene)
  eng::Handle<eng::Text> flyPriceText;  // shows the flying price (scene)
  std::vector<eng::Handle<KindPhoto>> normalPhoto;  // images of the ground dinosaur for sale (scene)
  std::vector<eng::Handle<KindPhoto>> flyPhoto;     // images of the flying dinosaur for sale (scene)
  std::vector<std::string> MeleePhotos;   // photo of each ground buy level, by level (scene)
  std::vector<std::string> RemotePhotos;  // photo of each flying buy level, by level (scene)
  eng::Handle<eng::Node> flyImg;          // model of the photo that flies to the stash button (scene, hidden)
  eng::Handle<eng::Button> moneyBuyButton;     // ground coin buy
  eng::Handle<eng::Button> videoBuyButton;     // ground video buy
  eng::Handle<eng::Button> flyMoneyBuyButton;  // flying coin buy
  eng::Handle<eng::Button> FlyVideoBuyButton;  // flying video buy
  eng::Handle<eng::Button> rewardsButton;      // the stash button
  eng::Handle<KindPhoto> rewardsImg;          // the stash button's photo
  eng::Handle<Dinosaur> rewardDinosaur;        // the template of the stash entry the button offers, or none
  eng::Handle<eng::CanvasGroup> tip;           // the no-room hint
  eng::Handle<eng::CanvasGroup> canvasGroup;   // fades the panel
  eng::Handle<eng::Node> parent;               // the panel's content
  int buyCount = 0;                            // ground coin purchases so far
  int flyBuyCount = 0;                         // flying coin purchases so far
  std::string buyCountKey = "BuyCount";
  std::string flyBuyCountKey = "FlyBuyCount";
  std::string rangeRewardsDictKey = "rangeRewardsDictKey";
  std::string meleeRewardsDictKey = "meleeRewardsDictKey";
  bool isShow = false;                         // the panel is shown
  RewardDict rangeRewardsDict;                 // flying stash: level to count, in order of first addition
  RewardDict meleeRewardsDict;                 // ground stash
  float flyRewardShowingTimer = 0.0f;          // seconds the panel stays up after a photo flew to it
  float timer = 0.0f;                          // seconds the coins have been short of the ground price
  float flyTimer = 0.0f;                       // seconds the coins have been short of the flying price
  int tipCount = 0;                            // times the no-room hint was shown

  // Registers the panel and takes its own group.
  void Awake() override;
  // Finds the layout, binds the buttons, reads the counts and the stash; starts hidden.
  void Start() override;
  // The video buttons' availability, the self-hide outside the merge phase, and the coin-to-video switch.
  void Update() override;

  // Shows the panel, fading in over `timer` seconds, then runs `action`.
  void Show(float timer, std::function<void()> action = nullptr);
  // Fades out over `timer` seconds, deactivates, then runs `action`; nothing when already hidden.
  void Hide(float timer, std::function<void()> action = nullptr);
  // Fades to transparent in 0.3 s while staying active (the wheel).
  void Hide2();
  // Puts one dinosaur of the kind and level into the stash and stores that stash.
  void AddReward(int level, bool isFly);
  // The same for a unit record.
  void AddReward(const Dinosaur* dinosaur);
  // The photo flies from a world position to the stash button; `action` runs when it lands.
  void FlyToRewardButton(eng::Vec3 startPos, const std::string& dinosaurPhoto, std::function<void()> action);
  // The same from an anchored position on the panel, fading the panel in over `timer` seconds.
  void FlyToRewardButton(eng::Vec2 startPos, const std::string& dinosaurPhoto, float timer);
  // Refreshes the photos for sale and the stash button.
  void UpdatePhoto();
  // Shows the no-room hint.
  void Tip();
  // Prices from the purchase counts, shown on the buttons.
  void UpdatePrice();
  // Buys a dinosaur of the kind for coins (merge phase only).
  void CoinBuy(bool isFly);
  // Buys a dinosaur of the kind for a rewarded video (merge phase only).
  void AdBuy(bool isFly);
  // The stash button: places the offered dinosaur (merge phase only).
  void GetDinosaurReward();
  // The first stash entry with dinosaurs waiting whose template loads (flying first), or none.
  Dinosaur* CheckLeftRewards();
  // True when the offered stash dinosaur has room: a free cell, or an equal unit to merge into.
  bool CreateRewardCheck();
  // Reads both stashes from the store (a malformed text reads as empty and is kept aside).
  void LoadRewardArrayData();

  const char* TypeName() const override { return "BuyDinosaur"; }

 private:
  // Fades the panel's group to `alpha` over `seconds`, then runs `done`.
  eng::Tween FadeTo(float alpha, float seconds, std::function<void()> done);
  // Stores one kind's stash.
  void SaveStash(bool isFly);
  // A stored purchase count, clamped to 0..kMaxBuyCount.
  static int ReadCount(const std::string& key);
  // The coin-to-video switch of one kind.
  void SwitchButtons(int price, float& shortTimer, eng::Button* coin, eng::Button* video);
  // The flight of a photo copy once the panel has faded in.
  void Fly(eng::Node* copy, const std::string& photo, std::function<void()> action);
};
