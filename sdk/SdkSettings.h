// SdkSettings: how the SDK stand-ins behave in this world, and the deployment
// identifiers the game passes to them.
//
// Read once per world, on first use: the built-in defaults in code (a normal
// session: videos load and complete, the remote configuration arrives after
// 0.5 s, the install is organic), then content/data/sdk-defaults.json (the
// identifiers), then sdk-settings.json in the data folder. A missing file
// changes nothing; a file that is not JSON, or a value of the wrong type, is
// reported with one log line and leaves the earlier value. Tests change the
// fields directly; the stand-ins read them when they act. The file format is
// described in sdk/README.md.
//
// Depends on the engine (World, Resources, Log) and nlohmann-json.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "sdk/AdRecords.h"

namespace sdk {

// What showing one rewarded video does.
enum class VideoOutcome {
  Complete,     // opened, rewarded at the end, then closed
  ClosedEarly,  // opened, closed before the end, no reward
  FailToShow,   // nothing opens; the mediation reports no event
};

// One show of a rewarded video.
struct VideoShow {
  VideoOutcome outcome = VideoOutcome::Complete;
  double seconds = 1.0;                 // seconds of real time from open to the end or the early close
  std::optional<double> clickAtSeconds;  // seconds of real time after opening; none: no click
};

// One load of a rewarded video.
struct VideoLoad {
  bool fill = true;       // false: the load fails with the error below
  double seconds = 0.5;   // seconds of real time the load takes
  int errorCode = 509;                               // reported by a failed load
  std::string errorDescription = "No ads to show";  // reported by a failed load
};

// The ad mediation's behaviour.
struct AdSettings {
  double initSeconds = 0.1;     // seconds of real time from Init to init completed
  VideoLoad load;               // every load not scripted in `loads`
  std::vector<VideoLoad> loads; // scripted loads, used up in order (availability over time)
  double retrySeconds = 5.0;    // seconds of real time from a failed load to the next one
  VideoShow video;              // every show not scripted in `shows`
  std::vector<VideoShow> shows; // scripted shows, used up in order
  AdUnitInfo adInfo{"rewarded_video", "local", ""};
  // The impression reported as a video opens; none: the impression carries no data.
  std::optional<ImpressionInfo> impression = ImpressionInfo{"rewarded_video", "local", "local_rewarded", 0.01};
  std::string defaultPlacement = "DefaultRewardedVideo";  // used when a show names none
};

// One delivery of the remote configuration.
struct RemoteArrival {
  double afterSeconds = 0.5;                  // seconds of real time after Initialize
  std::map<std::string, std::string> values;  // replaces the values of the same keys
};

// When the remote configuration arrives, and with what.
struct RemoteConfigSettings {
  // Empty: the configuration never arrives.
  std::vector<RemoteArrival> arrivals{RemoteArrival{0.5, {{"ABInterInterval2", "1"}}}};
};

// The conversion data and when they come.
struct AttributionSettings {
  // Seconds of real time after Start; none: never. Real attribution services
  // answer a few seconds after launch, after the game's analytics have started
  // at the end of the loading bar.
  std::optional<double> delaySeconds = 3.0;
  std::string conversionData = R"({"af_status":"Organic"})";
};

// How the social SDK's start ends.
struct SocialSettings {
  double initSeconds = 0.2;  // seconds of real time until the init callback
  bool initFails = false;    // the callback comes but the SDK stays uninitialised
};

// How the review prompt's steps end.
struct ReviewSettings {
  double requestSeconds = 0.5;  // seconds of real time until the ticket request completes
  bool requestFails = false;
  double flowSeconds = 2.0;     // seconds of real time the review flow stays open
};

// The deployment identifiers of the event analytics.
struct EventAnalyticsSettings {
  std::string projectId;        // the project identifier the game starts the SDK with
  std::string receiverAddress;  // where a real SDK would send; never contacted here
};

class SdkSettings : public eng::Service {
 public:
  explicit SdkSettings(eng::World& world);
  // The world's settings, read on first use.
  static SdkSettings& Of(eng::World& world) { return world.GetService<SdkSettings>(); }

  // Applies one settings document (the form of sdk-settings.json); `source`
  // names it in log lines. Returns false when something in it was refused.
  bool Apply(const std::string& jsonText, const std::string& source);

  // Each stand-in's section of the settings file.
  AdSettings ads;
  RemoteConfigSettings remoteConfig;
  AttributionSettings attribution;
  SocialSettings social;
  ReviewSettings review;
  EventAnalyticsSettings eventAnalytics;
};

}  // namespace sdk
