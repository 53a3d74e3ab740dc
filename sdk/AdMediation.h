// AdMediation: a local stand-in for the ad-mediation SDK, rewarded videos only.
//
// Init starts it; "init completed" follows, then a video loads. Show plays the
// loaded video as the settings script it (SdkSettings::ads): complete (opened,
// rewarded at the end, then closed), closed early (opened, closed, no reward)
// or failing to show (reported as a failed show, like a refused show). After
// every close the next video loads.
// Every event is raised from the frame loop on the main thread, never inside
// the call that caused it. Everything asked and answered is written to the
// SDK log under "ads".
//
// Depends on the engine (World, Event) and on SdkSettings and SdkLog.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/World.h"
#include "sdk/AdRecords.h"
#include "sdk/SdkSettings.h"

namespace sdk {

class SdkLog;

class AdMediation : public eng::Service {
 public:
  explicit AdMediation(eng::World& world);
  // The world's mediation.
  static AdMediation& Of(eng::World& world) { return world.GetService<AdMediation>(); }

  // Starts the mediation; onInitCompleted follows, then the first video loads.
  void Init();
  // Init has completed.
  bool isInitialized() const { return initialized_; }
  // Shows the loaded rewarded video under the placement (empty: the default one).
  void ShowRewardedVideo(const std::string& placementName = "");
  // A rewarded video is loaded and no video is playing.
  bool IsRewardedVideoAvailable() const { return loaded_ && !showing_; }

  // The mediation finished starting.
  eng::Event<> onInitCompleted;
  // An impression was counted; nullptr when it carries no data.
  eng::Event<const ImpressionInfo*> onImpressionSucceeded;
  // The impression's data is ready; nullptr when there is none.
  eng::Event<const ImpressionInfo*> onImpressionDataReady;
  // Rewarded-video availability changed.
  eng::Event<bool> onRewardedAvailable;
  // A rewarded video started playing.
  eng::Event<const AdUnitInfo&> onRewardedOpened;
  // A rewarded video finished loading and can be shown.
  eng::Event<const AdUnitInfo&> onRewardedReady;
  // The player clicked the playing video.
  eng::Event<const AdPlacement&, const AdUnitInfo&> onRewardedClicked;
  // The player earned the reward (before the close).
  eng::Event<const AdPlacement&, const AdUnitInfo&> onRewardedRewarded;
  // The video was closed, watched to the end or not.
  eng::Event<const AdUnitInfo&> onRewardedClosed;
  // A rewarded video failed to load; another load follows.
  eng::Event<const AdError&> onRewardedLoadFailed;
  // A show was refused or the video failed to show: no video opens, no close follows.
  eng::Event<const AdError&> onRewardedShowFailed;

 private:
  void StartLoad();
  void FinishLoad(const VideoLoad& load);
  void Open(int show, AdPlacement placement, VideoShow script);
  void Close(int show, bool rewarded);

  eng::World& world_;
  SdkLog& log_;
  bool initStarted_ = false;
  bool initialized_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  int showCount_ = 0;  // numbers each show, so late calls of an earlier show are dropped
};

}  // namespace sdk
