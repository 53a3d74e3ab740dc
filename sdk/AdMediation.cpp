#include "sdk/AdMediation.h"

#include "sdk/SdkLog.h"

namespace sdk {

namespace {
constexpr int kShowFailedCode = 520;  // the error code of every failed show

const char* OutcomeName(VideoOutcome o) {
  switch (o) {
    case VideoOutcome::Complete: return "complete";
    case VideoOutcome::ClosedEarly: return "closed_early";
    case VideoOutcome::FailToShow: return "fail_to_show";
  }
  return "?";
}

// The ordered JSON type keeps the keys in the order written here.
nlohmann::ordered_json InfoJson(const AdUnitInfo& i) {
  return {{"ad_unit", i.adUnit}, {"ad_network", i.adNetwork}, {"encrypted_cpm", i.encryptedCpm}};
}

// Takes the next scripted entry, or the standing one when the script is used up.
template <class T>
T Next(std::vector<T>& script, const T& standing) {
  // With two scripted entries, the first two calls use them in order and the third and later ones
  // get the standing entry. The script lives in the settings and is shortened there.
  if (script.empty()) return standing;
  T t = script.front();
  script.erase(script.begin());
  return t;
}
}  // namespace

AdMediation::AdMediation(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {}

void AdMediation::Init() {
  // Tests the start, not the completion, so a second call during the start delay cannot post a
  // second completion.
  if (initStarted_) {
    log_.Write("ads", "init", {{"ignored", "already started"}});
    return;
  }
  initStarted_ = true;
  log_.Write("ads", "init");
  world_.Post(
      [this] {
        initialized_ = true;
        log_.Write("ads", "init_completed");
        onInitCompleted.Raise();
        StartLoad();
      },
      SdkSettings::Of(world_).ads.initSeconds);
}

void AdMediation::StartLoad() {
  // Init, the retry and Close all come through here; a load under way or a video still waiting
  // makes the call do nothing.
  if (loading_ || loaded_) return;
  loading_ = true;
  AdSettings& s = SdkSettings::Of(world_).ads;
  const VideoLoad load = Next(s.loads, s.load);
  log_.Write("ads", "load", {{"seconds", load.seconds}});
  world_.Post([this, load] { FinishLoad(load); }, load.seconds);
}

void AdMediation::FinishLoad(const VideoLoad& load) {
  loading_ = false;
  if (!load.fill) {
    log_.Write("ads", "load_failed", {{"code", load.errorCode}, {"description", load.errorDescription}});
    onRewardedLoadFailed.Raise(AdError{load.errorCode, load.errorDescription});
    // Retries have no limit: each failed load posts another until one fills.
    world_.Post([this] { StartLoad(); }, SdkSettings::Of(world_).ads.retrySeconds);
    return;
  }
  // Set before the events, so a handler can show the video straight away.
  loaded_ = true;
  const AdUnitInfo info = SdkSettings::Of(world_).ads.adInfo;
  log_.Write("ads", "ready", {{"ad_info", InfoJson(info)}});
  onRewardedAvailable.Raise(true);
  onRewardedReady.Raise(info);
}

void AdMediation::ShowRewardedVideo(const std::string& placementName) {
  AdSettings& s = SdkSettings::Of(world_).ads;
  const AdPlacement placement{placementName.empty() ? s.defaultPlacement : placementName};
  nlohmann::ordered_json fields{{"placement", placement.placementName}};
  if (!initialized_) {
    fields["result"] = "not_initialised";
  } else if (showing_) {
    fields["result"] = "already_showing";
  } else if (!loaded_) {
    fields["result"] = "not_available";
  } else {
    const VideoShow script = Next(s.shows, s.video);
    fields["result"] = OutcomeName(script.outcome);
    fields["seconds"] = script.seconds;
    if (script.outcome != VideoOutcome::FailToShow) {
      // The video is taken now: a poll in this frame already reads "not available".
      showing_ = true;
      loaded_ = false;
      const int show = ++showCount_;
      world_.Post([this, show, placement, script] { Open(show, placement, script); });
    }
  }
  log_.Write("ads", "show", fields);
  const std::string result = fields["result"].get<std::string>();
  if (result == "not_initialised" || result == "already_showing" || result == "not_available" ||
      result == OutcomeName(VideoOutcome::FailToShow))
    world_.Post([this, result] {
      log_.Write("ads", "show_failed", {{"description", result}});
      onRewardedShowFailed.Raise(AdError{kShowFailedCode, result});
    });
}

void AdMediation::Open(int show, AdPlacement placement, VideoShow script) {
  const AdUnitInfo info = SdkSettings::Of(world_).ads.adInfo;
  log_.Write("ads", "opened", {{"ad_info", InfoJson(info)}});
  onRewardedOpened.Raise(info);

  const std::optional<ImpressionInfo> imp = SdkSettings::Of(world_).ads.impression;
  // Stays a JSON null when the settings hold no impression; a missing revenue likewise becomes
  // null inside the data.
  nlohmann::ordered_json data = nullptr;
  if (imp) {
    data = {{"ad_unit", imp->adUnit}, {"ad_network", imp->adNetwork}, {"instance_name", imp->instanceName}};
    data["revenue"] = imp->revenue ? nlohmann::ordered_json(*imp->revenue) : nlohmann::ordered_json(nullptr);
  }
  log_.Write("ads", "impression", {{"data", data}});
  // Points into a local copy, so handlers must not keep the pointer after they return.
  const ImpressionInfo* impPtr = imp ? &*imp : nullptr;
  onImpressionSucceeded.Raise(impPtr);
  onImpressionDataReady.Raise(impPtr);
  // Comes after the opened and impression events, although polling has read "not available" since
  // the show was accepted.
  onRewardedAvailable.Raise(false);

  // A click is posted only if it falls before the end: in a 30-second video one at 5 seconds
  // counts, one at 30 does not.
  if (script.clickAtSeconds && *script.clickAtSeconds < script.seconds)
    world_.Post(
        [this, show, placement, info] {
          if (show != showCount_ || !showing_) return;
          log_.Write("ads", "clicked", {{"placement", placement.placementName}});
          onRewardedClicked.Raise(placement, info);
        },
        *script.clickAtSeconds);

  world_.Post(
      [this, show, placement, info, script] {
        if (script.outcome == VideoOutcome::Complete) {
          log_.Write("ads", "rewarded", {{"placement", placement.placementName}});
          onRewardedRewarded.Raise(placement, info);
          // The close comes in the frame after the reward, as the player taps it away.
          world_.Post([this, show] { Close(show, true); });
        } else {
          Close(show, false);
        }
      },
      script.seconds);
}

void AdMediation::Close(int show, bool rewarded) {
  // Lets each show close once and ignores a call that belongs to an earlier one.
  if (show != showCount_ || !showing_) return;
  showing_ = false;
  const AdUnitInfo info = SdkSettings::Of(world_).ads.adInfo;
  log_.Write("ads", "closed", {{"rewarded", rewarded}});
  onRewardedClosed.Raise(info);
  // Loading starts after the closed event, so a show requested from a handler of that event is
  // refused as not available.
  StartLoad();
}

}  // namespace sdk
