// AdManager: the game's one entry for rewarded videos. An offering panel calls
// ShowReward with the action that grants its reward, an event name and a
// placement; the facade asks the ad mediation for a video, keeps the action as
// its one pending action and runs it when the video is closed. It polls the
// mediation every 5 s of game time for isRewardedAvailable, which the panels
// read every frame to enable their video buttons, and turns the mediation's
// video events into the ad analytics events ("ad_show", "ad_click",
// "ad_close", "ad_response", "ad_impression").
//
// The base class talks to no SDK; IronSourceAdManager binds it to the ad
// mediation. One object of the game scene carries it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "services/AdInfo.h"
#include "services/ImpressionData.h"

namespace sdk {
struct AdPlacement;
struct AdUnitInfo;
}  // namespace sdk

class AdManager : public eng::Component {
 public:
  // Kinds of ad; the name of the value is the "ad_type" of every record.
  enum class adTypeEnum { reward };
  // The name of an ad kind ("reward").
  static const char* AdTypeName(adTypeEnum type);

  // Seconds of game time between two availability polls.
  static constexpr float kCheckAdsAvailableInterval = 5.0f;
  // The watch timer's value before the first request, in seconds of game time.
  static constexpr float kInitialLookTime = 15.0f;
  // Placement and event name before the first request.
  static constexpr const char* kNoPlacement = "Nirl";
  // Design events of a request ("Im_ShowRewarded" + the event name) and of a close.
  static constexpr const char* kShowRewardedEvent = "Im_ShowRewarded";
  static constexpr const char* kRewardedCompleteEvent = "Im_RewardedComplete";

  // The facade of the game scene, or none before it woke (or once it is gone).
  static AdManager* Instance() { return instance_.get(); }
  // The mediation reported the reward for the video now showing.
  static inline bool _isCanReward = false;

  // Registers the facade.
  void Awake() override;
  // Binds the facade to its SDK.
  void Start() override;
  // Polls the availability and runs the watch timer, both in game time.
  void Update() override;

  // ---- what the offering panels call ----
  // Asks for a rewarded video; onRewarded becomes the one pending action (an earlier one is dropped)
  // and runs when the video closes. Availability is not tested here. onNotShown (may be none) runs
  // when the mediation reports that this video will not show; onRewarded then stays pending.
  void ShowReward(std::function<void()> onRewarded, const std::string& eventName, const std::string& _placeId,
                  std::function<void()> onNotShown = {});
  // A rewarded video was ready to show at the last poll.
  bool isRewardedAvailable() const { return isRewardedAvailable_; }
  // The interstitial entry: no interstitial is shown, the continuation (if any) runs at once.
  void ShowInter(std::function<void()> onInterClosed, const std::string& str);
  // Runs and forgets the pending action, and clears the reward report.
  void DelayInvokeReward();

  // ---- the mediation's video events, as the adapter hands them over ----
  // A video started playing: "ad_show" and one more "total_ad_times".
  void OnRewardAdVideoStartEvent(const AdInfo& e);
  // The player clicked the video: "ad_click", and the "ad_close" timer starts.
  void OnRewardAdVideoClickEvent(const AdInfo& e);
  // The mediation granted the reward for this video.
  void OnRewardedEvent(const AdInfo& e);
  // The video was closed: the pending action runs (reward reported or not), then "ad_close".
  void OnAdVideoClosedEvent(const AdInfo& e);
  // A video became ready: "ad_response" with success.
  void OnRewardAdLoadEvent(const AdInfo& e);
  // A video failed to load: "ad_response" without success.
  void OnRewardAdLoadFailEvent(const AdInfo& e);
  // The video asked for will not show (refused, or failed to show): the requester hears of it.
  void OnRewardAdShowFailedEvent(const AdInfo& e);

  // ---- ad analytics records and events ----
  // The record of a mediation event: its placement (none: "Null") and ad info, with the last request's page and name.
  AdInfo SetAdInfo(const sdk::AdPlacement* placement, const sdk::AdUnitInfo& adInfo, adTypeEnum type) const;
  // Sends "ad_show" and adds one to "total_ad_times".
  void AdShow(const AdInfo& e);
  // Sends "ad_click" and starts the timer of "ad_close".
  void AdClick(const AdInfo& e);
  // Sends "ad_close" with the watch time and whether the reward was reported for the closed video.
  void AdClose(const AdInfo& e);
  // Sends "ad_response": whether a video loaded, with the error texts.
  void Adresponse(const AdInfo& e, bool isFill);
  // Sends "ad_impression" with the impression's revenue.
  void AdRevenue(const ImpressionData& impressionData);

  // Placement and event name of the last request.
  std::string currentPageTemp = kNoPlacement;
  std::string placeNameTemp = kNoPlacement;
  // The watch timer runs (from a request to the close).
  bool startCountTime = false;
  // Seconds of game time since the last request.
  float _LookTimeTimer = kInitialLookTime;
  // Seconds of game time until the next availability poll.
  float _checkAdsAvailableTimer = 0.0f;
  // A reward action is waiting for a video to close.
  bool hasPendingReward() const { return static_cast<bool>(_onRewarded); }
  // A video has opened and not closed yet.
  bool isVideoShowing() const { return videoShowing_; }

  const char* TypeName() const override { return "AdManager"; }

 protected:
  // Binds the facade to its SDK (base: nothing).
  virtual void Init() {}
  // Asks the SDK to show a video (base: clears the reward report).
  virtual void ShowRewardInSDK() { _isCanReward = false; }
  // Reads the SDK's availability (base: nothing).
  virtual void CheckAvaliableInSDK() {}

  bool isRewardedAvailable_ = false;

 private:
  static inline eng::Handle<AdManager> instance_;
  std::function<void()> _onRewarded;
  std::function<void()> onNotShown_;  // the pending request's word that its video will not show
  bool videoShowing_ = false;
  bool closedVideoRewarded_ = false;  // the reward report of the video being closed, noted before it is cleared
};
