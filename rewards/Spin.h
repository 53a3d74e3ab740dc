// Spin: the lucky wheel. Eight segments with coin, dinosaur and skin prizes.
// The normal form opens from the home screen's wheel button and offers one
// free spin, which returns 10 minutes after it was used (the deadline is a
// stored local date-time, so it runs on while the game is closed), and any
// number of spins paid by videos. The arena form opens by itself after an
// arena win with one free and one video spin, and hands over to the arena win
// panel when it closes. A spin draws its segment first, with odds that differ
// between free and video spins, turns the wheel more than three whole turns
// to stop inside that segment, and grants the prize half a second later.
//
// Layout: the component sits on the wheel's object (its own rectangle is where
// coin prizes fly from); child 0 is the panel, with a canvas group, active
// while the wheel shows.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CountDown.h"
#include "foundation/MonoSingleton.h"
#include "rewards/RewardDinosaur.h"
#include "rewards/Skin.h"

class Spin : public MonoSingleton<Spin> {
 public:
  static constexpr int kSegmentCount = 8;
  static constexpr int kFreeSpinMinutes = 10;        // minutes from a free spin to the next
  static constexpr float kShowFadeSeconds = 0.4f;    // seconds of real time, the opening fade
  static constexpr float kHideFadeSeconds = 0.4f;    // seconds of game time, the closing fade
  static constexpr float kButtonSlideSeconds = 0.5f;  // seconds of real time, the home button's slide
  static constexpr float kButtonAwayX = 200.0f;      // how far the home button slides off its edge while a panel is open
  static constexpr float kRewardDelaySeconds = 0.5f;  // seconds of game time from the stop to the prize
  static constexpr float kArenaCloseSeconds = 3.0f;  // seconds of game time from an arena video spin's stop to the close
  static constexpr float kMinTurnSeconds = 3.0f;     // a spin's turn lasts 3 to 4 seconds
  static constexpr float kMaxTurnSeconds = 4.0f;
  static constexpr float kSpinSoundInterval = 0.1f;  // seconds between two plays of the sound
  static constexpr const char* spinNumKey = "spinNum";

  // One prize to pay.
  struct Reward {
    enum class RewardType { Money = 0, Skin = 1, Dinosaur = 2 };
    RewardType type = RewardType::Money;
    eng::Handle<eng::RectTransform> rectTrans;  // where the coin flight starts
    int count = 0;                              // coins

    // Pays the prize: coins fly from rectTrans; a dinosaur of that level goes into the flying stash.
    void GetReward(int dinosaurLevel) const;
  };

  eng::Handle<eng::Button> showButton;      // the home-screen button that opens the normal form (scene)
  eng::Handle<eng::Button> closeButton;     // closes the wheel; unusable while it turns (scene)
  eng::Handle<eng::Button> normalButton;    // free spin of the normal form (scene)
  eng::Handle<eng::Button> videoButton;     // video spin of the normal form (scene)
  eng::Handle<eng::Button> winSpinBtn;      // free spin of the arena form (scene)
  eng::Handle<eng::Button> winvideoButton;  // video spin of the arena form (scene)
  eng::Handle<eng::Image> luckyspinTitle;   // the title (scene)
  std::vector<std::string> spinTitlesprites;  // the normal and the arena title pictures (scene)
  eng::Handle<eng::Node> countDownObj;      // the countdown display, while the free spin is not available (scene)
  eng::Handle<eng::Node> normalObj;         // the free-spin display, while it is available (scene)
  eng::Handle<eng::Text> leftTimeText;      // the countdown text (scene)
  eng::Handle<eng::Node> turntable;         // the wheel that turns (scene)
  std::vector<eng::Handle<eng::Text>> rewairdsText;   // the 8 segment labels (scene)
  std::vector<eng::Handle<eng::Image>> allRewardImg;  // the 8 segment images (scene)
  eng::Handle<eng::Image> reward6Img;          // prize pictures of segments 6, 7 (skin), 7 (dinosaur), 4 and 5 (scene)
  eng::Handle<eng::Image> reward7SkinImg;
  eng::Handle<eng::Image> reward7DinosaurImg;
  eng::Handle<eng::Image> reward4Img;
  eng::Handle<eng::Image> reward5Img;
  eng::Handle<eng::ParticleSystem> confettiEffect;  // played for segments 6 and 7 (scene)
  eng::Handle<eng::Text> nameText;            // the player's arena name, arena form only (scene)
  eng::Handle<eng::RectTransform> rectTransform;  // the wheel's own rectangle, taken at start
  eng::Handle<eng::CanvasGroup> group;        // the panel's group, faded in and out
  eng::Handle<eng::Node> parent;              // the panel (child 0), taken at start
  float rotateTimer = 4.0f;                   // seconds, the current turn's duration
  std::string cutDownKey = "LeftTimer";       // store key of the free-spin deadline
  float saveTimer = 5.0f;                     // seconds of game time to the next re-store of the deadline
  bool isActive = false;                      // the free spin is available
  bool isTurning = false;                     // the wheel turns
  bool isUsing = false;                       // the wheel is open
  Vorn::CountDown::LocalTime targetTime{};    // the free-spin deadline, local wall clock
  bool timeOut = false;                       // the deadline has passed, as of the last countdown
  std::vector<int> rewardsProbability{20, 20, 20, 10, 10, 10, 5, 5};     // percent per segment, video spins
  std::vector<int> freeRewardsProbability{34, 30, 20, 10, 2, 2, 1, 1};  // percent per segment, free spins
  eng::Handle<Skin> skinReward;               // the skin prize of segment 7, or none
  eng::Handle<RewardDinosaurRecord> dinosaurReward;   // flying dinosaur at 0.65 of the displayed level
  eng::Handle<RewardDinosaurRecord> dinosaurReward5;  // at 0.4
  eng::Handle<RewardDinosaurRecord> dinosaurReward4;  // at 0.2
  int cycleNum = 4;                           // whole turns added to every spin
  static inline int spinNum = 0;              // spins counted, stored under "spinNum"
  bool isSkinRewardLeft = false;              // segment 7 holds a skin
  eng::Handle<eng::Node> redPoint;            // the red dot on the home button (scene)
  bool isPk = false;                          // the arena form is open
  eng::Handle<eng::Node> coinOb;              // a coin display of the arena form (scene)
  int rewardIndex = -1;                       // the segment of the current or last spin

  // Registers, follows the home screen's panels, reads the spin counter.
  void Awake() override;
  // Stops following the home screen's panels.
  void OnDestroy() override;
  // Takes the panel, binds the buttons, reads the stored deadline.
  void Start() override;
  // The video button's state and the free-spin countdown while the wheel is open.
  void Update() override;

  // Opens the normal form (the home button).
  void Show();
  // Opens the arena form after an arena win.
  void WinTriggerShow();
  // Closes the wheel.
  void Hide();
  // The free and the video spin of the normal form.
  void OnClickTurn();
  void OnClickVideo();
  // The free and the video spin of the arena form.
  void OnClickWinTurn();
  void OnWinClickVideo();
  // Draws a segment and turns the wheel to it, normal form.
  void TurnTurnTurn(bool byWatchVideo);
  // The same for the arena form.
  void WinTurn(bool byWatchVideo);
  // Draws the segment of a spin with the free or the video odds.
  int DrawSegment(bool byWatchVideo);
  // The final-angle range (degrees of local z) of a segment; outside 1..7 the range of segment 0.
  std::pair<float, float> CalculateAngleByCount(int rewardIndex);
  // What a stopped spin granted, kept for its display.
  struct Prize {
    int segment = 0;
    int coins = 0;                 // credited coins, 0 for none
    bool dinosaur = false;         // a flying dinosaur went to the stash
    std::string photo;             // its picture
    eng::Vec3 from{0.0f};          // where its picture flies from
  };
  // Grants a segment's prize now (the stop's spend and grant stores it with the spin).
  Prize GrantPrize(int rewardIndex);
  // Shows a granted prize: the coins' flight, the dinosaur's picture, the confetti.
  void ShowPrize(const Prize& prize);
  // Grants a segment's prize and shows it.
  void GetReward(int rewardIndex);
  // Draws the prizes and refreshes the segments.
  void UpdateRewardsInfo();
  // The flying-dinosaur template's record for a share of the displayed level; none when it is missing.
  static RewardDinosaurRecord* RandomDinosaurReward(float levelScale);
  // The countdown text "m:s"; sets timeOut once the deadline lies a whole second behind.
  std::string RemainTime(bool& timeOut);
  // Free-spin display (true) or countdown (false).
  void ChangeTextState(bool _isActive);
  // Buttons and title of the arena form (true) or the normal form (false).
  void ShowItems(bool iswin);
  // The stored spin counter.
  static int GetSpinNumber();
  // Stores the counter and reports the spin.
  void thinkingDataSpin(bool isAd);
  // The coins of segments 0 to 3 at the displayed level.
  static int CoinPrize(int segment);
  // The delayed close by name.
  bool Call(std::string_view method) override;

  const char* TypeName() const override { return "Spin"; }

 private:
  // The steps both forms share; arena picks the form's step at the stop.
  void Turn(bool byWatchVideo, bool arena);
  // Stores a deadline under cutDownKey (flushed when asked).
  void StoreDeadline(Vorn::CountDown::LocalTime t, bool flush);
  // The free spin of a closed wheel's deadline brought back within reach after the clock was set back.
  void ClampDeadline();
  // Slides the home button to anchored x.
  void SlideShowButton(float x);
  float buttonHomeX_ = 0.0f;            // the home button's anchored x in the scene
  float buttonAway_ = kButtonAwayX;     // its slide off the nearest screen edge
  // A video spin of either form: counted and reported now, turned when the video pays.
  void VideoSpin(bool arena);
  // The video spin's wait is over (paid, or its video never came): the free spin of the form is offered again.
  void EndVideoSpinWait();
  bool winShowPending_ = false;  // an arena form asked for during a pause
  bool videoSpinPending_ = false;  // a video spin waits for its video; no other spin starts meanwhile
  bool winFreeLeft_ = false;       // the arena form's free spin was still there when the video was asked for
};
