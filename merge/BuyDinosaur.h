// BuyDinosaur: the buy panel and the reward stash of the merge screen. For
// now only what the board calls: the prices, the no-room tip, hiding, the
// photo refresh and a stash kept in memory; the panel itself comes later.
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

  int dinosaurPrice = kBasePrice;     // coins of the next ground purchase
  int flyDinosaurPrice = kBasePrice;  // coins of the next flying purchase
  bool isShow = false;                // the panel is showing
  int tipCount = 0;                   // times the no-room tip was shown
  std::vector<std::pair<int, bool>> rewards;  // stash: level and kind (true: flying), in order

  // Shows the no-room tip.
  void Tip() { ++tipCount; }
  // Hides the panel over `timer` seconds of game time.
  void Hide(float timer) {
    (void)timer;
    isShow = false;
  }
  // Shows the photos of the current buy levels (nothing to show yet).
  void UpdatePhoto() {}
  // Shows the panel over `seconds`; action (may be none) runs when it is shown.
  void Show(float seconds, std::function<void()> action) {
    (void)seconds;
    isShow = true;
    if (action) action();
  }
  // The photo flies from an anchored point of the panel to the stash button (none drawn yet).
  void FlyToRewardButton(eng::Vec2 startPos, const std::string& dinosaurPhoto, float timer) {
    (void)startPos;
    (void)timer;
    flownPhotos.push_back(dinosaurPhoto);
  }
  std::vector<std::string> flownPhotos;  // photos sent to the stash button, in order
  // Puts a dinosaur into the stash.
  void AddReward(int level, bool isFly) { rewards.emplace_back(level, isFly); }

  const char* TypeName() const override { return "BuyDinosaur"; }
};
