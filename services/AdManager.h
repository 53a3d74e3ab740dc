// AdManager: the game's one entry for rewarded videos. An offering panel asks
// for a video with the action that grants its reward; the action runs when
// the video is closed. For now only the request and the availability flag.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class AdManager : public eng::Component {
 public:
  // The facade, set when it wakes; none before.
  static AdManager* Instance() { return _instance.get(); }

  // A rewarded video is ready to show, as of the last poll.
  bool isRewardedAvailable() const { return _isRewardedAvailable; }

  // Asks for a rewarded video; onRewarded runs when it closes (an earlier pending action is dropped).
  void ShowReward(std::function<void()> onRewarded, const std::string& eventName, const std::string& _placeId);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "AdManager"; }

 private:
  static inline eng::Handle<AdManager> _instance;
  bool _isRewardedAvailable = false;
  std::function<void()> _onRewarded;
};
