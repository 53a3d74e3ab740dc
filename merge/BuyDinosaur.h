// BuyDinosaur: the buy panel and the reward stash of the merge screen. For
// now only what the board, the lucky boxes and the wheel call: the prices, the
// no-room tip, hiding, the photo refresh, the stash (kept in memory and
// stored), and the photo's flight to the stash button; the panel itself comes
// later.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "foundation/MonoSingleton.h"

class BuyDinosaur : public MonoSingleton<BuyDinosaur> {
 public:
  static constexpr int kBasePrice = 200;  // coins of the first purchase of a kind
  // Store keys of the two stashes.
  static constexpr const char* rangeRewardsDictKey = "rangeRewardsDictKey";
  static constexpr const char* meleeRewardsDictKey = "meleeRewardsDictKey";
  static constexpr float kFlyShowSeconds = 4.0f;  // seconds of game time the panel stays up for a flight
  static constexpr float kFlyLandSeconds = 2.0f;  // seconds of game time from the request to the landing

  int dinosaurPrice = kBasePrice;     // coins of the next ground purchase
  int flyDinosaurPrice = kBasePrice;  // coins of the next flying purchase
  bool isShow = false;                // the panel is showing
  int tipCount = 0;                   // times the no-room tip was shown
  std::vector<std::pair<int, bool>> rewards;  // stash: level and kind (true: flying), in order

  // Shows the no-room tip.
  void Tip() { ++tipCount; }
  // Shows the panel over `timer` seconds of game time.
  void Show(float timer) {
    (void)timer;
    isShow = true;
  }
  // Shows the panel over `seconds`; action (may be none) runs when it is shown.
  void Show(float seconds, std::function<void()> action) {
    (void)seconds;
    isShow = true;
    if (action) action();
  }
  // Hides the panel over `timer` seconds of game time; the lucky-box screen refreshes its buttons when it is open.
  void Hide(float timer);
  // Shows the photos of the current buy levels (nothing to show yet).
  void UpdatePhoto() {}
  // Puts a dinosaur into the stash; the stash of its kind is stored at once.
  void AddReward(int level, bool isFly);
  // The photo flies from a world position to the stash button; action runs when it lands.
  // The panel shows for the flight and hides again after it.
  void FlyToRewardButton(eng::Vec3 startPos, const std::string& dinosaurPhoto, std::function<void()> action);
  // The photo flies from an anchored point of the panel to the stash button (none drawn yet).
  void FlyToRewardButton(eng::Vec2 startPos, const std::string& dinosaurPhoto, float timer) {
    (void)startPos;
    (void)timer;
    flownPhotos.push_back(dinosaurPhoto);
  }
  std::vector<std::string> flownPhotos;  // photos sent to the stash button from a panel point, in order
  // Fades the panel out while it stays active (the wheel's arena form).
  void Hide2() {}

  const char* TypeName() const override { return "BuyDinosaur"; }
};
