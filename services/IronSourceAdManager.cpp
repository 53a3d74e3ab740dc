#include "services/IronSourceAdManager.h"

#include <string>

#include "engine/scene/World.h"
#include "sdk/AdMediation.h"
#include "sdk/GameMetrics.h"

void IronSourceAdManager::Init() {
  AdManager::Init();
  sdk::AdMediation& ads = sdk::AdMediation::Of(world());
  const void* owner = this;
  ads.onInitCompleted.Subscribe([this] { OnInitCompleted(); }, owner);
  ads.onImpressionSucceeded.Subscribe(
      [this](const sdk::ImpressionInfo* info) {
        if (!info) return;  // an impression without data reports nothing
        ImpressionData d(kImpressionFill);
        d.platfrom = kPlatformName;
        d.instanceName = info->instanceName;
        d.revenue = info->revenue;
        d.adNetWork = info->adNetwork;
        d.adUnit = info->adUnit;
        AdRevenue(d);
      },
      owner);
  ads.onImpressionDataReady.Subscribe([](const sdk::ImpressionInfo*) {}, owner);

  ads.onRewardedAvailable.Subscribe([](bool) {}, owner);
  ads.onRewardedClicked.Subscribe(
      [this](const sdk::AdPlacement& p, const sdk::AdUnitInfo& info) {
        OnRewardAdVideoClickEvent(SetAdInfo(&p, info, adTypeEnum::reward));
      },
      owner);
  ads.onRewardedClosed.Subscribe(
      [this](const sdk::AdUnitInfo& info) { OnAdVideoClosedEvent(SetAdInfo(nullptr, info, adTypeEnum::reward)); },
      owner);
  ads.onRewardedOpened.Subscribe(
      [this](const sdk::AdUnitInfo& info) {
        OnRewardAdVideoStartEvent(SetAdInfo(nullptr, info, adTypeEnum::reward));
      },
      owner);
  ads.onRewardedReady.Subscribe(
      [this](const sdk::AdUnitInfo& info) {
        AdInfo r = SetAdInfo(nullptr, info, adTypeEnum::reward);
        r.errorMessage = kNoError;
        r.errorCode = kNoError;
        OnRewardAdLoadEvent(r);
      },
      owner);
  ads.onRewardedRewarded.Subscribe(
      [this](const sdk::AdPlacement& p, const sdk::AdUnitInfo& info) {
        OnRewardedEvent(SetAdInfo(&p, info, adTypeEnum::reward));
      },
      owner);
  ads.onRewardedShowFailed.Subscribe(
      [this](const sdk::AdError& error) {
        AdInfo r = SetAdInfo(nullptr, sdk::AdUnitInfo{}, adTypeEnum::reward);
        r.errorMessage = error.description;
        r.errorCode = std::to_string(error.code);
        OnRewardAdShowFailedEvent(r);
      },
      owner);
  ads.onRewardedLoadFailed.Subscribe(
      [this](const sdk::AdError& error) {
        AdInfo r(kLoadFailedFill);
        r.errorMessage = error.description;
        r.errorCode = std::to_string(error.code);
        OnRewardAdLoadFailEvent(r);
      },
      owner);

  // The mediation starts with the program and has usually finished before the game scene exists;
  // its start is then taken as heard, so the impressions are still counted.
  if (ads.isInitialized()) OnInitCompleted();
}

void IronSourceAdManager::OnInitCompleted() { sdk::GameMetrics::Of(world()).SubscribeAdImpressions(); }

void IronSourceAdManager::ShowRewardInSDK() {
  // Must come before the request, so a report left from an earlier video is not counted for the
  // new one and a new report is not wiped.
  AdManager::ShowRewardInSDK();
  sdk::AdMediation::Of(world()).ShowRewardedVideo();
}

void IronSourceAdManager::CheckAvaliableInSDK() {
  AdManager::CheckAvaliableInSDK();
  isRewardedAvailable_ = sdk::AdMediation::Of(world()).IsRewardedVideoAvailable();
}

void IronSourceAdManager::OnDestroy() {
  sdk::AdMediation& ads = sdk::AdMediation::Of(world());
  const void* owner = this;
  ads.onInitCompleted.UnsubscribeAll(owner);
  ads.onImpressionSucceeded.UnsubscribeAll(owner);
  ads.onImpressionDataReady.UnsubscribeAll(owner);
  ads.onRewardedAvailable.UnsubscribeAll(owner);
  ads.onRewardedClicked.UnsubscribeAll(owner);
  ads.onRewardedClosed.UnsubscribeAll(owner);
  ads.onRewardedOpened.UnsubscribeAll(owner);
  ads.onRewardedReady.UnsubscribeAll(owner);
  ads.onRewardedRewarded.UnsubscribeAll(owner);
  ads.onRewardedLoadFailed.UnsubscribeAll(owner);
  ads.onRewardedShowFailed.UnsubscribeAll(owner);
  AdManager::OnDestroy();
}
