// SocialSdk: a local stand-in for the social network's app SDK.
//
// Init completes later from the frame loop (SdkSettings::social scripts the
// delay and whether the SDK ends up initialised); app activations and the
// advertiser-tracking and automatic-app-event switches are only recorded in
// the SDK log under "social": nothing is tracked or sent.
//
// Depends on the engine (World), SdkSettings and SdkLog.
#pragma once

#include <functional>

#include "engine/scene/World.h"

namespace sdk {

class SdkLog;

class SocialSdk : public eng::Service {
 public:
  explicit SocialSdk(eng::World& world);
  // The world's social SDK.
  static SocialSdk& Of(eng::World& world) { return world.GetService<SocialSdk>(); }

  // The SDK is initialised (its Init callback came and succeeded).
  bool IsInitialized() const { return initialized_; }
  // Starts the SDK; onInitComplete runs later from the frame loop, initialised or not.
  void Init(std::function<void()> onInitComplete);
  // Records an app activation (refused while not initialised).
  void ActivateApp();
  // Records the advertiser-tracking switch.
  void SetAdvertiserTrackingEnabled(bool on);
  // Records the automatic app-event switch.
  void SetAutoLogAppEventsEnabled(bool on);
  // The switches as last set.
  bool advertiserTrackingEnabled() const { return advertiserTracking_; }
  bool autoLogAppEventsEnabled() const { return autoLogAppEvents_; }

 private:
  eng::World& world_;
  SdkLog& log_;
  bool initialized_ = false;
  bool advertiserTracking_ = false;
  bool autoLogAppEvents_ = false;
};

}  // namespace sdk
