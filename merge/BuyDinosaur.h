// BuyDinosaur: the buy panel with the reward stash. Placeholder with only what
// the lucky boxes and the wheel call: a dinosaur into the stash (stored), the
// photo's flight to the stash button, and the panel's fades around it.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "foundation/Singleton.h"

class BuyDinosaur : public Singleton<BuyDinosaur> {
 public:
  // Store keys of the two stashes.
  static constexpr const char* rangeRewardsDictKey = "rangeRewardsDictKey";
  static constexpr const char* meleeRewardsDictKey = "meleeRewardsDictKey";
  static constexpr float kFlyShowSeconds = 4.0f;   // seconds of game time the panel stays up for a flight
  static constexpr float kFlyLandSeconds = 2.0f;   // seconds of game time from the request to the landing

  bool isShow = false;  // the panel is up

  // One dinosaur of that level and kind into the stash; the stash is stored at once.
  void AddReward(int level, bool isFly);
  // The photo flies from a world position to the stash button; action runs when it lands.
  // The panel shows for the flight and hides again after it.
  void FlyToRewardButton(eng::Vec3 startPos, const std::string& dinosaurPhoto, std::function<void()> action);
  // Hides the panel; the lucky-box screen refreshes its buttons when it is open.
  void Hide();
  // Fades the panel out while it stays active (the wheel's arena form).
  void Hide2() {}

  const char* TypeName() const override { return "BuyDinosaur"; }
};
