// AdManager: the game's one door to rewarded videos. Placeholder with only
// what the lucky boxes and the wheel call: a request with the action that
// grants the reward, and the availability the video buttons follow.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class AdManager : public eng::Component {
 public:
  // The scene's facade; one is made on first use when the scene has none.
  static AdManager* Instance();

  // A rewarded video is loaded and can be shown now.
  bool isRewardedAvailable() const;
  // Asks for a video; onRewarded runs when it closes (an earlier pending action is dropped).
  void ShowReward(std::function<void()> onRewarded, const std::string& eventName, const std::string& placeId);

  // Registers and listens for the video's close.
  void Awake() override;

  const char* TypeName() const override { return "AdManager"; }

 private:
  static inline eng::Handle<AdManager> instance_;
  std::function<void()> _onRewarded;  // the single pending reward action
};
