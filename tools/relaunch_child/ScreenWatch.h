// ScreenWatch: what the kill test's child sees on the screens where something
// is spent for a prize, read from the scene after each frame (as a person
// watching the screen would; it calls no handler). It reports each moment the
// kill test's books need as one JSON event:
//
//   {"event":"collect","level":L}             a campaign win's result collected (level index L)
//   {"event":"eggs"} / {"event":"eggs_done"}   the lucky-box screen opens / closes
//   {"event":"tap","egg":i}                    an egg opens (a key spent)
//   {"event":"reveal","egg":i,"kind":k,"coins":n}  its prize shows (kind as LuckyBox::RewardType)
//   {"event":"refill","keys":n}                keys added on the screen (the video)
//   {"event":"stop","free":b,"segment":s,"coins":n}  the wheel stops (n: the coin prize, 0 for none)
//   {"event":"wheel_done"}                     the wheel closes
//   {"event":"unlock","price":p}               the shop's unlock starts (p coins, 0 for a video)
//   {"event":"unlocked"}                       it ends
//
// and names the screen now showing ("result", "eggs", "wheel", "shop", "new",
// "offer", or empty) for the kills aimed at these screens.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace relaunch {

class ScreenWatch {
 public:
  // Events since the last call, in the order they happened.
  std::vector<nlohmann::json> Look();
  // The screen of interest showing now, or empty.
  std::string Screen() const;

 private:
  bool resultShown_ = false;
  bool resultIsWin_ = false;
  int resultLevel_ = 0;
  int wins_ = -1;
  bool eggsOpen_ = false;
  int keys_ = 0;
  std::vector<bool> eggOpen_;
  std::vector<bool> eggShown_;
  bool turning_ = false;
  bool freeAtStart_ = false;
  bool wheelOpen_ = false;
  bool unlocking_ = false;
  int coins_ = 0;
  // Frames since a win's result was collected while its coins fly (-1: none).
  static constexpr int kAfterCollectFrames = 90;
  int sinceCollect_ = -1;
};

}  // namespace relaunch
