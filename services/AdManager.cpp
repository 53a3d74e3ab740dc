#include "services/AdManager.h"

#include "engine/World.h"
#include "sdk/AdMediation.h"
#include "services/GAInitializer.h"

void AdManager::Awake() { _instance = this; }

void AdManager::Start() {
  eng::Handle<AdManager> self(this);
  sdk::AdMediation::Of(world()).onRewardedClosed.Subscribe([self](const sdk::AdUnitInfo&) {
    AdManager* m = self.get();
    if (!m || !m->_onRewarded) return;
    std::function<void()> action = std::move(m->_onRewarded);
    m->_onRewarded = nullptr;
    action();
  }, this);
}

void AdManager::OnDestroy() { sdk::AdMediation::Of(world()).onRewardedClosed.UnsubscribeAll(this); }

void AdManager::Update() { _isRewardedAvailable = sdk::AdMediation::Of(world()).IsRewardedVideoAvailable(); }

void AdManager::ShowReward(std::function<void()> onRewarded, const std::string& eventName,
                           const std::string& _placeId) {
  _onRewarded = std::move(onRewarded);
  sdk::AdMediation::Of(world()).ShowRewardedVideo(_placeId);
  GAInitializer::NewDesignEvent("Im_ShowRewarded" + eventName);
}
