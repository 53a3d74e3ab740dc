// UI_Manager: the game scene's HUD: the coin counter and the level caption,
// the coins that fly to the counter and are credited when they land, the
// level's coin tally, the two events that send the home-screen controls away
// and bring them back, and the layout fitted to the screen's aspect class.
// Reached as MainControl::main's `ui`.
//
// Layout of the HUD object: child 0 is the screen canvas (with its canvas
// scaler); the canvas's child 0 carries the UI camera; the coin icon that is
// punched is child 2 of the coin counter's parent.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CoinTweenPanel.h"

class UI_Manager : public eng::Component {
 public:
  // Coins fly this long before they are credited.
  static constexpr float kCoinFlightDuration = 1.0f;  // seconds of game time
  static constexpr int kCoinSpreadType = 1;           // the curve spread of the HUD's coin flights
  // The placeholder picture of a world-point flight is removed this long after it is hidden.
  static constexpr double kCoinImgLifeSeconds = 2.1;  // seconds of game time
  // Narrow-screen layout.
  static constexpr float kNarrowCameraLift = 1.0f;       // world units up, end and arena camera points
  static constexpr float kNarrowShopPagesGrow = 100.0f;  // UI units of extra height
  static constexpr float kNarrowLevelCaptionDrop = 50.0f;  // UI units down
  static constexpr float kTallShopModelScale = 1.4f;
  static constexpr float kTallShopPagesRise = 50.0f;     // UI units up

  eng::Handle<eng::Text> coinText;  // the coin counter (scene)
  // The coin counter, published by Init; others hide and show its parent through it.
  static inline eng::Handle<eng::Text> CoinText;
  // Read by the settings popup; nothing sets it.
  static inline bool InUI = false;
  eng::Handle<eng::Text> levelText;             // the level caption (scene)
  eng::Handle<eng::Node> coinTarTrans;          // the coin icon where flying coins land (scene)
  eng::Handle<CoinTweenPanel> coinTweenPanel;   // the coin-fly panel (scene)
  eng::Handle<eng::Node> coinImg;               // template of the picture placed at a world point's screen position
  // A panel takes over the home screen: the home buttons slide away.
  static inline eng::Event<> OnOpenUI;
  // The home screen returns: the home buttons slide back.
  static inline eng::Event<> OnCloseUI;
  eng::Handle<eng::RectTransform> levelTextPanel;  // the panel of the level caption (scene)
  // Coins earned by kills in the current battle; the result panel pays from it.
  static inline int levelAllCoinNum = 0;

  // Publishes the counter, shows the balance and fits the layout to the screen (once, at start-up).
  void Init();

  // Coins won at a point of the world. Adds them to the level's tally when
  // isAddInAllCoinNum. With isShow nothing flies and nothing is paid now (a
  // battle kill: the result panel pays from the tally); otherwise coins fly to
  // the counter and are credited and reported 1 s later.
  void GetCoin(eng::Node* insTrans, int moneyCount, bool isShow, bool isAddInAllCoinNum, const std::string& reason,
               const std::string& _detail);
  // Coins won at a point of the screen canvas; as above, credited when the last coin lands.
  void GetCoin(eng::RectTransform* rectTransform, int moneyCount, bool isShow, bool isAddInAllCoinNum,
               const std::string& reason, const std::string& _detail);

  // Coins granted for something the player spent (a key, a spin, a video, a
  // win; see eng::PrefsStore::SpendAndGrant): credited and reported at once,
  // so the store keeps them with what paid for them; they fly as GetCoin's do
  // and the counter shows them when the last one lands.
  void GrantCoin(eng::Node* insTrans, int moneyCount, const std::string& reason, const std::string& _detail);
  void GrantCoin(eng::RectTransform* rectTransform, int moneyCount, const std::string& reason,
                 const std::string& _detail);
  // Credits and reports coins now, with no flight (shown later with FlyCoin).
  static void CreditCoin(int moneyCount, const std::string& reason, const std::string& _detail);
  // The flight alone, for coins already credited: the counter shows the balance on landing.
  void FlyCoin(eng::RectTransform* rectTransform, int moneyCount);

  const char* TypeName() const override { return "UI_Manager"; }

 private:
  // The coins' flight from a point of the world or of the canvas; `landed` runs as the last one lands.
  void FlyFrom(eng::Node* insTrans, std::function<void()> landed);
  void FlyFrom(eng::RectTransform* rectTransform, int moneyCount, std::function<void()> landed);
  static void AddToTally(int moneyCount);
  void FitLayout();
  eng::Node* Canvas() const;
};
