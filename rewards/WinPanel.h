// WinPanel: the result panel that closes every battle. Four live variants
// (children of the panel, in order): 0 the campaign win, 1 a plain campaign
// loss that no flow opens, 2 the campaign loss with the revival offer, 3 the
// arena win, 4 the arena loss. Each shows the base amount (the level's coin
// tally x 10 + 100), a swinging arrow over the x2..x5 scale with the
// multiplied amount, a video button and, after 2 s, a button to go on
// without a video. Then it leads on: a campaign win to the lucky boxes, the
// dinosaur offer or the next level; a loss to a retry or, after a video, a
// revival of the battle; an arena result to the trophies and the ranking.
//
// One result is collected once: a second press, or a second video closing in
// the collection window, pays and advances nothing more.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"
#include "foundation/UI_Manager.h"

class WinPanel : public Singleton<WinPanel> {
 public:
  static constexpr int kTallyFactor = 10;           // coins per coin of the level's tally
  static constexpr int kBaseCoins = 100;            // coins added to every result
  static constexpr float kNoVideoButtonDelay = 2.0f;  // seconds of game time
  static constexpr float kArrowStart = 140.0f;      // degrees, the arrow's first angle (local z)
  static constexpr float kSwingSeconds = 1.0f;      // seconds of one sweep of the arrow
  static constexpr float kDecorationTurn = 0.3f;    // degrees per frame of the turning decoration
  static constexpr float kWinPayDelay = 1.0f;       // seconds between a win's video and its payment
  static constexpr float kLuckyBoxDelay = 0.5f;     // seconds before the lucky-box screen
  static constexpr float kAfterWinDelay = 0.8f;     // seconds before the offer or the advance
  static constexpr float kRetryDelay = 0.8f;        // seconds before a retry
  static constexpr float kRevivePayDelay = 0.2f;    // seconds between the revival's video and its payment
  static constexpr float kReviveBoardDelay = 0.8f;  // seconds between the payment and the reopened board
  static constexpr float kGridLineSeconds = 0.5f;
  static constexpr float kBuyPanelSeconds = 1.0f;
  static constexpr float kTrashCanSeconds = 0.2f;
  static constexpr float kPvpPanelHideSeconds = 0.6f;
  static constexpr int kKeysForLuckyBox = 3;
  static constexpr int kPvpWinTrophies = 25;
  static constexpr int kPvpLoseTrophies = -5;
  static constexpr float kOfferFadeSeconds = 0.4f;

  eng::Handle<eng::Node> waitStart;  // the start panel's object; no variant opens while it is active (scene)
  eng::Handle<eng::Button> btn, btn2, btn3, btn4, btn5;  // video buttons of variants 0..4 (found when it wakes)
  eng::Handle<eng::Text> coin, coin2, coin3, coin4, coin5;  // base amounts of variants 0..4 (scene)
  eng::Handle<eng::Text> level;      // the HUD's level caption (scene)
  eng::Handle<eng::Text> thislevel, thislevel2, thislevel3;  // level labels of variants 0..2 (scene)
  eng::Handle<eng::Node> rotateTrans2;  // a decoration that turns while a variant shows (scene)
  eng::Handle<eng::Text> luckyCoin1, luckyCoin2, luckyCoin3, luckyCoin4, luckyCoin5;  // multiplied amounts (scene)
  eng::Handle<eng::Node> arrow1, arrow2, arrow3, arrow4, arrow5;  // swinging arrows (scene)
  eng::Handle<eng::Button> normalButton1, normalButton2, normalButton3, normalButton4, normalButton5;  // no-video buttons
  eng::Handle<eng::Text> successTrophyText, loseTrophyText;  // trophy labels of the arena variants (scene)
  eng::Handle<eng::Node> arrow;      // the arrow of the variant that shows
  eng::Handle<eng::Text> luckyCoin;  // the multiplied-amount label of the variant that shows
  int rewardCoin = 0;                // the multiplied amount
  bool startRun = false;             // set when an arrow starts swinging; never cleared
  bool isShow = false;               // a variant is showing and not yet collected
  int showNum = 0;                   // the base amount
  eng::Vec3 endRot{0.0f, 0.0f, -35.0f};  // local Euler angles of the far end of the swing
  eng::Handle<UI_Manager> hud;       // pays the coins (scene)
  int shownWins = 0;                 // times the campaign win was asked for (shown or not)
  int shownLosses = 0;               // times the campaign loss was asked for
  int shownPvpLosses = 0;            // times the arena loss was asked for
  int shownPvpWins = 0;              // times the arena win was asked for

  // Finds the video buttons and connects every button.
  void Awake() override;
  // The video buttons' availability, the decoration, and the multiplied amount under the arrow.
  void Update() override;

  // The campaign win.
  void Show();
  // The campaign loss with the revival offer.
  void ShowVersionBLose();
  // The arena win.
  void ShowPvpWin();
  // The arena loss.
  void ShowPvpLose();

  // The campaign win's no-video button.
  void OnClick();
  // The campaign win's video reward.
  void OnRewardWinClick();
  // The campaign loss's no-video button: pays the base amount and retries the level.
  void OnLoseClick();
  // The campaign loss's video reward: pays the multiplied amount and revives the battle.
  void ResLoseClick();
  // The arena win, with (true) or without a video.
  void OnPvpSuccessClick(bool isPlayAd);
  // The arena loss, with (true) or without a video.
  void OnPvpLoseClick(bool isPlayAd);

  // The multiplier under an arrow at a local z angle (degrees).
  static int CheckTargetMulCount(float endValue);
  // Shows an amount in the multiplied-amount label (the first argument plays no part).
  void UpdateLuckyCoin(int startNum, int targetNum);
  // Starts the arrow swinging (the argument plays no part).
  void RandomMoney(bool success);
  // The arrow's local z angle in [0, 360).
  float ArrowAngle() const;

  // The advance to the next level that a collected win ends in (also the offer's and the lucky boxes').
  static void AdvanceToNextLevel();

  const char* TypeName() const override { return "WinPanel"; }

 private:
  struct Variant {
    eng::Button* video;
    eng::Text* base;
    eng::Text* lucky;
    eng::Node* arrow;
    eng::Button* normal;
    eng::Text* levelLabel;
  };
  Variant VariantOf(int i) const;
  // The shared opening steps of variant i.
  void Open(int i, bool win, bool campaign);
  // Kills the arrow's swing so it stays where it is.
  void StopArrow();
  // Pays coins from the hero's position (world form).
  void PayFromHero(int amount, const std::string& detail);
  // The step after a collected campaign win: lucky boxes, the offer or the advance.
  void AfterWin();
  // The shared steps of an arena result.
  void CollectPvp(bool win, bool isPlayAd);
  // Starts collecting the showing result; false when it is already being collected.
  bool BeginCollect();
  void HideChild(int i);
  bool collecting_ = false;  // the showing result is being collected
};
