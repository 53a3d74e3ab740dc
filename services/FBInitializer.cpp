#include "services/FBInitializer.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "sdk/SocialSdk.h"

void FBInitializer::Awake() { InitializeFacebook(); }

void FBInitializer::InitializeFacebook() {
  sdk::SocialSdk& social = sdk::SocialSdk::Of(world());
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The SDK outlives the scene: a callback after this object is gone does nothing.
  eng::Handle<FBInitializer> self(this);
  social.Init([self] {
    if (FBInitializer* me = self.get()) me->FbInitCallback();
  });
}

void FBInitializer::FbInitCallback() {
  sdk::SocialSdk& social = sdk::SocialSdk::Of(world());
  // Both switches are set before the activation, and also when the start failed.
  social.SetAdvertiserTrackingEnabled(true);
  social.SetAutoLogAppEventsEnabled(true);
  // The callback brings no result, so success is read back from the SDK.
  if (social.IsInitialized())
    social.ActivateApp();
  else
    eng::Log::Warning("the social network SDK failed to start; the game runs on without it");
}
