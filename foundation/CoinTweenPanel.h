// CoinTweenPanel: the panel on the HUD canvas that flies twenty coin pictures
// on random curves from where coins were won to the coin counter. It keeps a
// set of pictures that grows to the most ever in flight at once and is reused,
// gives each coin its share of the amount, and runs the caller's action when
// the slowest coin (number 0) lands.
//
// Children (scene data): "Coins" (new pictures go here), "TempRect" (a hidden
// rectangle that turns canvas positions into world points) and
// "BezierControlPoint" (the base point of the curves).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoinTween.h"

class CoinTweenPanel : public eng::Component {
 public:
  static constexpr int kCoinsPerFlight = 20;
  // The coin-reached-the-counter sound starts this far into the flight.
  static constexpr float kSoundAtFlightFraction = 0.5f;
  static constexpr const char* kCoinSound = "GetMoney";
  // Spread offsets are in these units: world units on a camera canvas, else UI units.
  static constexpr float kCameraCanvasUnit = 1.0f;
  static constexpr float kOtherCanvasUnit = 100.0f;

  eng::Handle<eng::Node> coinTemplate;       // the coin picture to copy (scene); a plain one when unset
  eng::Handle<eng::Node> tweenParentTrans;   // child "Coins"
  std::vector<eng::Handle<CoinTween>> coinTweens;  // every picture, in creation order
  eng::Handle<eng::RectTransform> tempRect;  // child "TempRect"
  eng::Canvas::RenderMode canvasRenderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
  eng::Handle<eng::Node> bezierControlPoint;  // child "BezierControlPoint"
  // Each landing coin reports its share of the amount.
  eng::Event<int> onReceivedCoin;

  // Finds its children, the pictures already under it and the canvas's render mode; starts stepping flights.
  void Awake() override;
  void OnDestroy() override;

  // Flies twenty coins from a world point to targetTrans; onComplete (may be
  // empty) runs when the last coin lands, `duration` seconds of game time on.
  void ShowCoins(eng::Vec3 startPos, eng::Node* targetTrans, int coinAmount, int type,
                 std::function<void()> onComplete, float duration);
  // The same from an anchored position on the canvas (taken through "TempRect").
  void ShowCoins(eng::Vec2 anchorPos, eng::Node* targetTrans, int coinAmount, int type,
                 std::function<void()> onComplete, float duration);
  // A random control point of the curve for a spread type (1..5; others: the base point).
  eng::Vec3 ControlPoint(int type);

  // Builds a plain coin picture: a coin image with its flight component.
  static void BuildCoinPicture(eng::Node& root);
  // The share of each coin but the first, and the first coin's amount.
  static int ShareOf(int coinAmount) { return coinAmount / kCoinsPerFlight; }
  static int FirstCoinAmount(int coinAmount) { return ShareOf(coinAmount) + coinAmount % kCoinsPerFlight; }

  const char* TypeName() const override { return "CoinTweenPanel"; }

 private:
  std::vector<CoinTween*> TakeCoins();
  void StepFlights();
  int stepSystem_ = 0;
};
