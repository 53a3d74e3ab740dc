#include "services/AdManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "sdk/AdRecords.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

using Vorn::ThinkingDataManager;

const char* AdManager::AdTypeName(adTypeEnum type) {
  switch (type) {
    case adTypeEnum::reward: return "reward";
  }
  // Reached only by a value outside the enum, so the result is never null.
  return "reward";
}

void AdManager::Awake() {
  instance_ = this;
  // A new game scene starts with no reward report left over from an earlier one.
  _isCanReward = false;
}

void AdManager::Start() { Init(); }

void AdManager::Update() {
  const float dt = world().time().deltaTime;
  _checkAdsAvailableTimer -= dt;
  if (_checkAdsAvailableTimer <= 0.0f) {
    // Restarts from the full interval instead of adding to the remainder, so a long frame leads to
    // one check, not several.
    _checkAdsAvailableTimer = kCheckAdsAvailableInterval;
    CheckAvaliableInSDK();
  }
  // Time counts from the ShowReward call, so any wait before the video opens is included.
  if (startCountTime) _LookTimeTimer += dt;
}

// ---------------------------------------------------------------- requests

void AdManager::ShowReward(std::function<void()> onRewarded, const std::string& eventName,
                           const std::string& _placeId, std::function<void()> onNotShown) {
  _LookTimeTimer = 0.0f;
  currentPageTemp = _placeId;
  placeNameTemp = eventName;
  startCountTime = true;
  _onRewarded = std::move(onRewarded);
  onNotShown_ = std::move(onNotShown);
  ShowRewardInSDK();
  GAInitializer::NewDesignEvent(kShowRewardedEvent + eventName);
}

void AdManager::ShowInter(std::function<void()> onInterClosed, const std::string& str) {
  (void)str;
  // No interstitial is shown: the callback runs at once, before this method returns.
  if (onInterClosed) onInterClosed();
}

void AdManager::DelayInvokeReward() {
  // Taken out first: the action may ask for the next video, which must not be forgotten here.
  std::function<void()> action = std::move(_onRewarded);
  _onRewarded = nullptr;
  onNotShown_ = nullptr;
  if (action) action();
  _isCanReward = false;
}

// ---------------------------------------------------------------- video events

void AdManager::OnRewardAdVideoStartEvent(const AdInfo& e) {
  videoShowing_ = true;
  AdShow(e);
}

void AdManager::OnRewardAdVideoClickEvent(const AdInfo& e) { AdClick(e); }

void AdManager::OnRewardedEvent(const AdInfo& e) {
  (void)e;
  // Only noted here for the close record; the stored action waits for the close.
  _isCanReward = true;
}

void AdManager::OnAdVideoClosedEvent(const AdInfo& e) {
  closedVideoRewarded_ = _isCanReward;
  videoShowing_ = false;
  // The pending reward is granted on every close, whether or not the mediation reported the reward.
  DelayInvokeReward();
  GAInitializer::NewDesignEvent(kRewardedCompleteEvent);
  startCountTime = false;
  AdClose(e);
}

void AdManager::OnRewardAdLoadEvent(const AdInfo& e) { Adresponse(e, true); }

void AdManager::OnRewardAdLoadFailEvent(const AdInfo& e) { Adresponse(e, false); }

void AdManager::OnRewardAdShowFailedEvent(const AdInfo& e) {
  eng::Log::Info(eng::Str("rewarded video did not show (", e.errorMessage, "); the request's reward stays pending"));
  // Taken out first: the requester may ask for another video at once.
  std::function<void()> notShown = std::move(onNotShown_);
  onNotShown_ = nullptr;
  if (notShown) notShown();
}

// ---------------------------------------------------------------- analytics records

AdInfo AdManager::SetAdInfo(const sdk::AdPlacement* placement, const sdk::AdUnitInfo& adInfo,
                            adTypeEnum type) const {
  AdInfo r;
  r.network_placement_id = adInfo.adUnit;
  r.adsource_id = adInfo.adNetwork;
  r.placementId = placement ? placement->placementName : "Null";
  r.ecpm = adInfo.encryptedCpm;
  // These come from the latest ShowReward call, not from the mediation. The two error fields stay
  // empty here.
  r.currentPage = currentPageTemp;
  r.placeName = placeNameTemp;
  r.adType = AdTypeName(type);
  return r;
}

void AdManager::AdShow(const AdInfo& e) {
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  if (!td) return;
  td->UploadEvent("ad_show", ThinkingDataManager::SetADShow(e, "null"));
  td->SetUserAdd(ThinkingDataManager::SetUserValue("total_ad_times", 1));
}

void AdManager::AdClick(const AdInfo& e) {
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  if (!td) return;
  td->UploadEvent("ad_click", ThinkingDataManager::SetADShow(e, "null"));
  td->StartCountEventTime("ad_close");
}

void AdManager::AdClose(const AdInfo& e) {
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  if (!td) return;
  td->UploadEvent("ad_close", ThinkingDataManager::SetADClose(e, _LookTimeTimer, closedVideoRewarded_));
}

// Both load outcomes share one event name and are told apart by isFill.
void AdManager::Adresponse(const AdInfo& e, bool isFill) {
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  if (!td) return;
  td->UploadEvent("ad_response", ThinkingDataManager::SetADResponse(e, isFill));
}

// Built from the impression data alone, so it takes no page or event name from the current
// request.
void AdManager::AdRevenue(const ImpressionData& impressionData) {
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  if (!td) return;
  td->UploadEvent("ad_impression", ThinkingDataManager::SetAdRevenue(impressionData));
}
