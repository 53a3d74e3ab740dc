// CoinTween: one flying coin picture of the coin-fly panel. It follows a
// quadratic curve from its start through a control point to a target that
// may move, at a speed that grows with its number in the flight, runs its
// landing action once, then grows and fades out and frees itself.
//
// Its flight is stepped by its panel on game time, so it stops while the game
// is paused and keeps going while the panel is hidden. The landing's growth
// and fade run on the PimTween drivers of its own object: linear in game time,
// over while the object is shown (a hidden panel holds a landed coin until
// it is shown again).
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

class CoinTween : public eng::Component {
 public:
  // Speed factor that stands for 1 + 0.1 x the coin's number.
  static constexpr float kSpeedByIndex = -1.0f;
  static constexpr float kSpeedStepPerIndex = 0.1f;  // added to the speed factor per coin number
  static constexpr float kLandScale = 2.0f;          // the coin grows to this as it fades
  static constexpr float kLandFadeDuration = 0.3f;   // seconds of game time

  float tweenTimer = 0.0f;      // seconds of flight done (at speed factor 1)
  float tweenDuration = 0.0f;   // seconds the flight takes at speed factor 1
  eng::Vec3 startPos{0.0f};     // world point the coin leaves from
  eng::Vec3 midPos{0.0f};       // world control point of the curve
  eng::Handle<eng::Node> targetTrans;  // where the coin lands; read every frame
  int index = 0;                // the coin's number in its flight
  eng::Handle<eng::Image> image;       // the coin picture, taken when it wakes
  std::function<void()> onComplete;    // runs when the coin lands
  float accelerate = kSpeedByIndex;    // speed factor, or kSpeedByIndex

  // Takes the picture.
  void Awake() override;
  // A picture shown again is fully opaque at once.
  void OnEnable() override;

  // Starts this coin: shown at scale 1 at startPos, flying to targetTrans.
  void Move(int index, eng::Vec3 startPos, eng::Vec3 midPos, eng::Node* targetTrans, float accelerate,
            std::function<void()> onComplete, float tweenDuration);
  // Advances the flight by dt seconds of game time; lands the coin when it arrives.
  void Step(float dt);
  // True from Move until the coin has landed.
  bool inFlight() const { return inFlight_; }
  // True when the panel may take this picture for a new flight.
  bool isFree() const;

  const char* TypeName() const override { return "CoinTween"; }

 private:
  void Land();
  bool inFlight_ = false;
};
