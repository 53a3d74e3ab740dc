/*
 * Logs design events, dimensions and ad impressions, and plays out the scripted remote
 * configuration. Initialize posts one callback per scripted arrival; each runs Deliver, which
 * updates the values that GetRemoteConfigValue reads and then notifies listeners.
 */
#include "sdk/GameMetrics.h"

#include "sdk/AdMediation.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkSettings.h"

namespace sdk {

GameMetrics::GameMetrics(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {}

void GameMetrics::Initialize() {
  if (initialized_) {
    log_.Write("game", "initialize", {{"ignored", "already initialised"}});
    return;
  }
  initialized_ = true;
  const auto& arrivals = SdkSettings::Of(world_).remoteConfig.arrivals;
  log_.Write("game", "initialize", {{"remote_config_deliveries", arrivals.size()}});
  // Each callback holds its own copy of the values, and each delay counts from this call, not from
  // the arrival before.
  for (const RemoteArrival& a : arrivals)
    world_.Post([this, values = a.values] { Deliver(values); }, a.afterSeconds);
}

void GameMetrics::Deliver(const std::map<std::string, std::string>& values) {
  // Arrivals are merged: after {a: 1, b: 2}, a delivery of {b: 3} leaves a at 1. Listeners are
  // raised last, so they read the new values.
  for (auto& [k, v] : values) remote_[k] = v;
  log_.Write("game", "remote_config", {{"values", values}});
  onRemoteConfigsUpdated.Raise();
}

std::string GameMetrics::GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) const {
  auto it = remote_.find(key);
  return it == remote_.end() ? defaultValue : it->second;
}

// A null pointer means no value, which keeps an event without one distinct from an event with 0.
void GameMetrics::DesignEvent(const std::string& eventId, const double* value) {
  nlohmann::ordered_json f{{"event_id", eventId}};
  if (value) f["value"] = *value;
  if (!initialized_) f["dropped"] = "not initialised";
  log_.Write("game", "design_event", f);
}

void GameMetrics::AddDesignEvent(const std::string& eventId) { DesignEvent(eventId, nullptr); }
void GameMetrics::AddDesignEvent(const std::string& eventId, double value) { DesignEvent(eventId, &value); }

void GameMetrics::SetCustomDimension(int slot, const std::string& value) {
  if (slot < 1 || slot > 3) {
    log_.Write("game", "custom_dimension", {{"slot", slot}, {"value", value}, {"refused", "no such slot"}});
    return;
  }
  dimensions_[static_cast<size_t>(slot - 1)] = value;
  log_.Write("game", "custom_dimension", {{"slot", slot}, {"value", value}});
}

const std::string& GameMetrics::CustomDimension(int slot) const {
  // The result is a reference, so the empty text must outlive the call.
  static const std::string none;
  return slot >= 1 && slot <= 3 ? dimensions_[static_cast<size_t>(slot - 1)] : none;
}

void GameMetrics::SubscribeAdImpressions() {
  // A second subscription would log each impression twice.
  if (impressionsSubscribed_) return;
  impressionsSubscribed_ = true;
  log_.Write("game", "subscribe_ad_impressions");
  AdMediation::Of(world_).onImpressionSucceeded.Subscribe([this](const ImpressionInfo* imp) {
    if (!imp) return;
    nlohmann::ordered_json f{{"ad_network", imp->adNetwork}, {"ad_unit", imp->adUnit},
                             {"instance_name", imp->instanceName}};
    // Absent revenue is logged as null, so it can't be mistaken for 0.
    f["revenue"] = imp->revenue ? nlohmann::ordered_json(*imp->revenue) : nlohmann::ordered_json(nullptr);
    log_.Write("game", "ad_impression", f);
  });
}

}  // namespace sdk
