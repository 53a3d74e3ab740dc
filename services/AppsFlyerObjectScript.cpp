#include "services/AppsFlyerObjectScript.h"

#include "engine/scene/World.h"
#include "sdk/Attribution.h"

void AppsFlyerObjectScript::Awake() {
  eng::Handle<AppsFlyerObjectScript> self(this);
  subscription_ = sdk::Attribution::Of(world()).onConversionDataSuccess.Subscribe([self](const std::string& data) {
    if (AppsFlyerObjectScript* me = self.get()) me->onConversionDataSuccess(data);
  });
}

void AppsFlyerObjectScript::OnDestroy() {
  if (subscription_ != 0) sdk::Attribution::Of(world()).onConversionDataSuccess.Unsubscribe(subscription_);
  subscription_ = 0;
}

void AppsFlyerObjectScript::onConversionDataSuccess(const std::string& conversionData) {
  sdk::Attribution::Of(world()).WriteToLog(conversionData);
  if (appsFlyerDataSuccess.HasSubscribers()) appsFlyerDataSuccess.Raise(conversionData);
}
