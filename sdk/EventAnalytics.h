// EventAnalytics: a local stand-in for the event-analytics SDK.
//
// Offers the start with a project identifier, a receiver address, a mode and
// a time zone; login; the device's distinct id (made once and kept in the data
// folder, so it is the same in every launch); events with property sets,
// first-only events (kept once per event name and check id, across launches);
// event timers (the seconds since the timer started are sent as "#duration"
// with the next event of that name); super properties (sent with every event;
// an event's own value of the same key wins); user properties set, set once,
// add and append; automatic install, start and end events; clock calibration;
// data sharing with the attribution SDK. Nothing leaves the machine: every
// call is written to the SDK log under "events", events with their final
// properties. Calls made before Start are logged as dropped and do nothing.
//
// Depends on the engine (World, Clock, Log), Properties and SdkLog.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "sdk/Properties.h"

namespace sdk {

class SdkLog;

// How the service treats events (recorded only: nothing is sent in any mode).
enum class AnalyticsMode { Normal, Debug, DebugOnly };
// The zone event times are written in.
enum class AnalyticsTimeZone { Local, Utc };

// The start token.
struct AnalyticsConfig {
  std::string projectId;
  std::string receiverAddress;
  AnalyticsMode mode = AnalyticsMode::Normal;
  AnalyticsTimeZone timeZone = AnalyticsTimeZone::Local;  // the zone event times are written in
};

// Kinds of automatic events, combined with |.
enum AutoTrack : unsigned {
  kAutoTrackInstall = 1u,  // "app_install", once per device
  kAutoTrackStart = 2u,    // "app_start" when switched on
  kAutoTrackEnd = 4u,      // "app_end" when the game ends
  kAutoTrackCrash = 8u,    // recorded as switched on; a crash leaves no event here
};

class EventAnalytics : public eng::Service {
 public:
  explicit EventAnalytics(eng::World& world);
  ~EventAnalytics() override;
  // The world's event analytics.
  static EventAnalytics& Of(eng::World& world) { return world.GetService<EventAnalytics>(); }
  // The file in the data folder that keeps the distinct id, first-only checks and user properties.
  static constexpr const char* kStateFileName = "sdk-analytics.json";

  // Starts the service with the token; a second start is logged and ignored.
  void Start(const AnalyticsConfig& config);
  // Start has been called.
  bool isStarted() const { return started_; }
  // Switches the service's own debug lines (event names only) in the engine log.
  void EnableLog(bool on);
  // Sends later events under this account id.
  void Login(const std::string& accountId);
  // The account id of the last Login; empty before.
  const std::string& accountId() const { return accountId_; }
  // The device's id: made on first use, the same in every later launch.
  const std::string& DistinctId();
  // Lets the service share its ids with the attribution SDK.
  void EnableAttributionSharing();
  // Switches automatic events on (AutoTrack kinds).
  void EnableAutoTrack(unsigned kinds);

  // Sends an event with its properties and the super properties.
  void Track(const std::string& eventName, const Properties& properties = {});
  // Sends a first-only event: the service keeps it only the first time this
  // event name comes with this check id (empty: the distinct id).
  void TrackFirst(const std::string& eventName, const Properties& properties = {},
                  const std::string& checkId = "");
  // Starts (or restarts) the timer of an event name; see "#duration" above.
  void TimeEvent(const std::string& eventName);
  // Sets super properties; keys set before keep their place and take the new value.
  void SetSuperProperties(const Properties& properties);
  // The super properties set so far.
  const Properties& superProperties() const { return super_; }

  // Sets user properties, replacing values.
  void UserSet(const Properties& properties);
  // Sets only the user properties that have no value yet.
  void UserSetOnce(const Properties& properties);
  // Adds numbers to numeric user properties (absent ones count from 0).
  void UserAdd(const Properties& properties);
  // Appends lists of texts to list user properties.
  void UserAppend(const Properties& properties);
  // The user properties as the service holds them (kept across launches).
  const nlohmann::ordered_json& userProperties() const { return profile_; }

  // Sets the service's clock: `unixMs` is the current time in milliseconds since 1970 UTC.
  void CalibrateTime(int64_t unixMs);
  // The service's current time (calibrated when CalibrateTime was called).
  DateTime Now() const;

 private:
  bool Refuse(const char* call, const nlohmann::ordered_json& fields);
  int ZoneOffset() const;
  nlohmann::ordered_json EventFields(const std::string& eventName, const Properties& properties);
  void SendAuto(const std::string& eventName);
  void LoadState();
  // Marks the state changed: it is written at the end of the frame (or when
  // the analytics go away), so the changes of one frame cost one write.
  void SaveState();
  // Writes the state file (atomically) when its text differs from the last one written.
  void WriteState();

  eng::World& world_;
  SdkLog& log_;
  bool started_ = false;
  bool debugLog_ = false;
  AnalyticsConfig config_;
  std::string accountId_;
  std::string distinctId_;
  Properties super_;
  std::map<std::string, double> timers_;  // event name -> real seconds at TimeEvent
  unsigned autoTrack_ = 0;
  bool calibrated_ = false;
  int64_t calibratedMs_ = 0;
  double calibratedAtReal_ = 0.0;  // seconds of real time at the calibration
  // Kept in the state file.
  nlohmann::ordered_json firstChecks_ = nlohmann::ordered_json::object();  // event -> [check ids]
  nlohmann::ordered_json profile_ = nlohmann::ordered_json::object();
  bool installSent_ = false;
  // The state file's text as last written by this run (empty: none yet).
  std::string savedText_;
  bool stateDirty_ = false;  // changed since the last write
  bool writeFailing_ = false;  // the last write was refused and reported; it is tried again each frame
  int flushSystem_ = -1;     // the end-of-frame write
};

}  // namespace sdk
