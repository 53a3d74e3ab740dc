#include "services/AdManager.h"

#include "engine/World.h"
#include "sdk/AdMediation.h"
#include "services/GAInitializer.h"

AdManager* AdManager::Instance() {
  if (AdManager* a = instance_.get()) return a;
  eng::World* world = eng::World::CurrentOrNull();
  if (!world) return nullptr;
  return world->CreateNode("AdManager")->AddComponent<AdManager>();
}

bool AdManager::isRewardedAvailable() const { return sdk::AdMediation::Of(world()).IsRewardedVideoAvailable(); }

void AdManager::ShowReward(std::function<void()> onRewarded, const std::string& eventName,
                           const std::string& placeId) {
  _onRewarded = std::move(onRewarded);
  sdk::AdMediation::Of(world()).ShowRewardedVideo(placeId);
  GAInitializer::NewDesignEvent("Im_ShowRewarded" + eventName);
}

void AdManager::Awake() {
  instance_ = this;
  eng::Handle<AdManager> self(this);
  sdk::AdMediation::Of(world()).onRewardedClosed.Subscribe(
      [self](const sdk::AdUnitInfo&) {
        AdManager* a = self.get();
        if (!a || !a->_onRewarded) return;
        std::function<void()> action = std::move(a->_onRewarded);
        a->_onRewarded = nullptr;
        action();
      });
}
