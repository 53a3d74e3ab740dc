/*
 * Logs each call and lets the callback posted by Init decide whether the SDK counts as
 * initialised. ActivateApp depends on that state, while the two switches are stored and logged
 * regardless of it.
 */
#include "sdk/SocialSdk.h"

#include "sdk/SdkLog.h"
#include "sdk/SdkSettings.h"

namespace sdk {

SocialSdk::SocialSdk(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {}

void SocialSdk::Init(std::function<void()> onInitComplete) {
  const SocialSettings& s = SdkSettings::Of(world_).social;
  log_.Write("social", "init");
  world_.Post(
      [this, fails = s.initFails, done = std::move(onInitComplete)] {
        // Set before `done` runs, so that callback can already call ActivateApp. A failing Init
        // does not clear a flag set earlier.
        if (!fails) initialized_ = true;
        log_.Write("social", "init_completed", {{"initialized", initialized_}});
        if (done) done();
      },
      s.initSeconds);
}

void SocialSdk::ActivateApp() {
  if (!initialized_) {
    log_.Write("social", "activate_app", {{"dropped", "not initialised"}});
    return;
  }
  log_.Write("social", "activate_app");
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool on) {
  advertiserTracking_ = on;
  log_.Write("social", "advertiser_tracking", {{"on", on}});
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool on) {
  autoLogAppEvents_ = on;
  log_.Write("social", "auto_log_app_events", {{"on", on}});
}

}  // namespace sdk
