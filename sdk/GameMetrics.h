// GameMetrics: a local stand-in for the game-analytics SDK.
//
// Offers design events with an optional value, custom dimensions 01 to 03,
// the remote configuration (values by key as text, with a default, and a
// notification each time values arrive: once, several times or never, as
// SdkSettings::remoteConfig scripts it, timed from Initialize) and the
// recording of the ad mediation's impressions. Every call and every delivery
// is written to the SDK log under "game"; design events sent before
// Initialize are logged as dropped.
//
// Depends on the engine (World, Event), SdkSettings, SdkLog and AdMediation.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/World.h"

namespace sdk {

class SdkLog;

class GameMetrics : public eng::Service {
 public:
  explicit GameMetrics(eng::World& world);
  // The world's game analytics.
  static GameMetrics& Of(eng::World& world) { return world.GetService<GameMetrics>(); }

  // Starts the service; the scripted remote-configuration deliveries are timed from here.
  void Initialize();
  // Initialize has been called.
  bool isInitialized() const { return initialized_; }
  // Sends a design event.
  void AddDesignEvent(const std::string& eventId);
  // Sends a design event with a value.
  void AddDesignEvent(const std::string& eventId, double value);
  // Sets custom dimension 1, 2 or 3 (01, 02, 03); other slots are refused.
  void SetCustomDimension(int slot, const std::string& value);
  // The value of custom dimension 1 to 3; empty when unset.
  const std::string& CustomDimension(int slot) const;

  // The remote value under key as text, or `defaultValue` before it arrived.
  std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) const;
  // Remote values have arrived (again).
  eng::Event<> onRemoteConfigsUpdated;

  // Records every impression the ad mediation reports from now on.
  void SubscribeAdImpressions();

 private:
  void Deliver(const std::map<std::string, std::string>& values);
  void DesignEvent(const std::string& eventId, const double* value);

  eng::World& world_;
  SdkLog& log_;
  bool initialized_ = false;
  bool impressionsSubscribed_ = false;
  std::array<std::string, 3> dimensions_;
  std::map<std::string, std::string> remote_;
};

}  // namespace sdk
