// ScoreRank: the arena's ranking board and its entry: a trophy counter with an
// open button in the arena's corner, and a full-screen board with the
// player's own panel (place, trophies, name, flag) above the rows of the
// ranking table. When the trophies changed since the board was last shown,
// the panel pops up and trophies and place count from the old values to the
// new; the opponents' rows show their trophies drifted for this showing only.
// Rows are filled only as far as the table goes; the others are hidden.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"

class ScoreRank : public MonoSingleton<ScoreRank> {
 public:
  static constexpr float kButtonSeconds = 1.0f;       // seconds of the fades its buttons start
  static constexpr float kTrashCanSeconds = 0.2f;     // seconds of the trash can's fade
  static constexpr float kPopSeconds = 0.6f;          // seconds of the panel's pop
  static constexpr float kCountSeconds = 2.0f;        // seconds the trophies and the place count
  static constexpr float kSettleDelaySeconds = 3.0f;  // seconds from the count's start to the settle
  static constexpr float kSettleSeconds = 0.4f;       // seconds of the panel's return
  static constexpr float kIdleBackSeconds = 1.0f;     // seconds to the back button without a change
  static constexpr float kPopScale = 1.2f;            // the panel's scale at the pop, times its own

  // Parent of the row objects; each has "country" (image), "score" and "name" (texts) (scene).
  eng::Handle<eng::Node> rankContainer;
  // Opens the board (scene).
  eng::Handle<eng::Button> openButton;
  // Closes the board; hidden until its animation has finished (scene).
  eng::Handle<eng::Button> backButton;
  // The board's transparency and input blocking (the first on the object or below; taken when it wakes).
  eng::Handle<eng::CanvasGroup> canvasGroup;
  // The trophy counter's object (the parent of trophyCountText; taken when it wakes).
  eng::Handle<eng::Node> trophyTrans;
  // The player's trophies on the counter (scene).
  eng::Handle<eng::Text> trophyCountText;
  // The player's place and trophies on the board (scene).
  eng::Handle<eng::Text> rankingText;
  eng::Handle<eng::Text> rankingScore;
  // The player's name and flag on the board (scene).
  eng::Handle<eng::Text> playerNameText;
  eng::Handle<eng::Image> playerCountryImage;
  // The player's panel on the board (scene); its anchored y 0 is the pop position.
  eng::Handle<eng::RectTransform> playerRankingTran;
  // The panel's anchored position and scale when the board woke.
  eng::Vec3 playerRankingPos{0.0f};
  eng::Vec3 playerRankingScale{1.0f};
  // The trophies and the place last shown.
  int lastScore = 0;
  int currentRankingNum = 0;
  // The board is open.
  bool isOpen = false;

  // Registers, takes its parts and binds the buttons.
  void Awake() override;
  // Takes the values to show first (after the trophies were loaded).
  void Start() override;

  // Opens the board over `timer` seconds (nothing while the name form or the board is open).
  void Open(float timer);
  // Closes the board over `timer` seconds (nothing when it is closed).
  void Close(float timer);
  // Fills the board and starts its counting.
  void UpdateRankBoard();
  // Pops the player's panel over `timer` seconds; then runs action.
  void ScoreChangeShow(float timer, std::function<void()> action = {});
  // Returns the panel to its place over `timer` seconds; then runs action.
  void ResetPlayerRankingTrans(float timer, std::function<void()> action = {});
  // Shows the counter and the open button, the counter on the current trophies.
  void ShowEnter();
  // Hides the counter and the open button.
  void HideEnter();

  const char* TypeName() const override { return "ScoreRank"; }

 private:
  void FillRows();
  // Scales the player's row to scale and slides it to anchored y over timer seconds, then runs action.
  void MovePlayerRow(eng::Vec3 scale, float y, eng::Ease ease, float timer, std::function<void()> action);
  void DelayBySecond(float seconds, std::function<void()> action);
  eng::Tween fade_;
};
