#include "services/ThinkingDataManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/StringContainer.h"
#include "sdk/EventAnalytics.h"
#include "sdk/SdkSettings.h"
#include "services/RemoteValue.h"

namespace Vorn {

using sdk::EventAnalytics;

void ThinkingDataManager::Awake() { _instance = this; }

// Looked up in the world on each call, so no reference is kept that could outlive it.
EventAnalytics& ThinkingDataManager::Service() const { return EventAnalytics::Of(world()); }

// ---------------------------------------------------------------- starting and identity

void ThinkingDataManager::Initial() {
  // The stand-in service lives in the world; no scene object of its own is needed.
  const auto& ids = sdk::SdkSettings::Of(world()).eventAnalytics;
  sdk::AnalyticsConfig token;
  token.projectId = ids.projectId;
  token.receiverAddress = ids.receiverAddress;
  token.mode = sdk::AnalyticsMode::Normal;
  // Event times are written in UTC whatever the device's zone.
  token.timeZone = sdk::AnalyticsTimeZone::Utc;
  Service().Start(token);
  Service().EnableLog(true);
  // Comes after Start, so that the login and the automatic events meet a configured service.
  UserLogin();
}

void ThinkingDataManager::UserLogin() {
  EventAnalytics& s = Service();
  // The service's own distinct id doubles as the login id; no separate account is involved.
  s.Login(s.DistinctId());
  s.EnableAttributionSharing();
  AutoTrackInstall();
  AutoTrackStart();
  AutoTrackEnd();
  AutoTrackCrash();
}

void ThinkingDataManager::AutoTrackInstall() { Service().EnableAutoTrack(sdk::kAutoTrackInstall); }
void ThinkingDataManager::AutoTrackStart() { Service().EnableAutoTrack(sdk::kAutoTrackStart); }
void ThinkingDataManager::AutoTrackEnd() { Service().EnableAutoTrack(sdk::kAutoTrackEnd); }
void ThinkingDataManager::AutoTrackCrash() { Service().EnableAutoTrack(sdk::kAutoTrackCrash); }

std::string ThinkingDataManager::DistinctId() { return Service().DistinctId(); }

std::string ThinkingDataManager::Source() {
  // A flag, not the text, marks the read as done, so the store is asked once whatever it answers.
  // A later direct write to the store is not noticed, which is why changes belong in SetSource.
  if (!sourceRead_) {
    _source = eng::Prefs::GetString(StringContainer::Source, "");
    sourceRead_ = true;
  }
  return _source;
}

// Cache and store change together, so the next event and the next launch both see the new source.
void ThinkingDataManager::SetSource(const std::string& value) {
  _source = value;
  sourceRead_ = true;
  eng::Prefs::SetString(StringContainer::Source, value);
}

// Not stored here; the next upload picks it up as the "channel" super property.
void ThinkingDataManager::SetChannel(const std::string& chan) { _channel = chan; }

// More than a getter: each call also calibrates the service's clock with the same instant. The
// service gets whole milliseconds, so 12.9 ms past the epoch is passed as 12, while the returned
// time keeps its full precision.
ThinkingDataManager::DateTime ThinkingDataManager::GetCurrentTime() {
  const DateTime now = world().clock().UtcNow();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  Service().CalibrateTime(ms);
  return now;
}

// ---------------------------------------------------------------- events

void ThinkingDataManager::UploadEvent(const std::string& eventName, const Properties& properties) {
  // Refreshed before the event is tracked, so it carries the level and coins of this moment; done
  // afterwards, they would lag one event behind.
  SetSetSuperPropertiesValue();
  Service().Track(eventName, properties);
}

void ThinkingDataManager::UploadEvent(const std::string& eventName, const std::string& key, bool value) {
  Properties p;
  p.Set(key, value);
  // Goes through the main overload, which keeps the refresh of the super properties in one place.
  UploadEvent(eventName, p);
}

void ThinkingDataManager::UploadEvent(const std::string& eventName, const std::string& key,
                                      const std::string& value) {
  Properties p;
  p.Set(key, value);
  UploadEvent(eventName, p);
}

void ThinkingDataManager::FirstUploadEvent(const std::string& eventName, const std::string& key,
                                           const std::string& value) {
  (void)key;
  (void)value;
  // Needed here too, since TrackFirst does not pass through UploadEvent.
  SetSetSuperPropertiesValue();
  // The service checks first-ness against the device's id.
  Service().TrackFirst(eventName);
}

void ThinkingDataManager::StartCountEventTime(const std::string& eventName) { Service().TimeEvent(eventName); }

void ThinkingDataManager::SetSetSuperPropertiesValue() {
  Properties p;
  p.Set("channel", _channel);
  // A pure read of the stored displayed level: no level manager is made in the loading scene.
  p.Set("level_id", static_cast<int32_t>(LevelManager::TextShowLevelCount()));
  p.Set("tmp_coin", static_cast<int32_t>(MCoin::Coin()));
  // Only a delivered 0 gives the group A text. The default 1 gives the group B text, and so do 3
  // and 4.
  p.Set("ab_test", RemoteValue::ABInterInterval2 == 0 ? kGroupAText : kGroupBText);
  // Read through Source, so the first upload loads the stored value if nothing has set or read it
  // yet.
  p.Set("source", Source());
  TASetSuperProperties(p);
}

void ThinkingDataManager::TASetSuperProperties(const Properties& properties) {
  Service().SetSuperProperties(properties);
}

// ---------------------------------------------------------------- user properties

ThinkingDataManager::Properties ThinkingDataManager::SetUserValue(const std::string& key, int value) {
  // The overloads differ in the value's type, which is kept as the type of the property. Each
  // returns a set with one entry and sends nothing; the caller hands it to SetUserSet or one of
  // its siblings.
  return Properties{{key, static_cast<int32_t>(value)}};
}
ThinkingDataManager::Properties ThinkingDataManager::SetUserValue(const std::string& key, DateTime value) {
  return Properties{{key, value}};
}
ThinkingDataManager::Properties ThinkingDataManager::SetUserValue(const std::string& key,
                                                                  const std::string& value) {
  return Properties{{key, value}};
}
ThinkingDataManager::Properties ThinkingDataManager::SetUserValue(const std::string& key, bool value) {
  return Properties{{key, value}};
}
ThinkingDataManager::Properties ThinkingDataManager::SetUserValue(const std::string& key, float value) {
  return Properties{{key, value}};
}
ThinkingDataManager::Properties ThinkingDataManager::SetUserValue2(const std::string& key,
                                                                   const std::string& value) {
  // Wraps the text in a list of one, so the property is a list rather than the plain text
  // SetUserValue gives.
  return Properties{{key, sdk::TextList{value}}};
}

// These four pass the set on unchanged; how it combines with values already held is left to the
// service.
void ThinkingDataManager::SetUserSet(const Properties& properties) { Service().UserSet(properties); }
void ThinkingDataManager::SetUserSetOnce(const Properties& properties) { Service().UserSetOnce(properties); }
void ThinkingDataManager::SetUserAdd(const Properties& properties) { Service().UserAdd(properties); }
void ThinkingDataManager::SetUserAppend(const Properties& properties) { Service().UserAppend(properties); }

// ---------------------------------------------------------------- property builders

ThinkingDataManager::Properties ThinkingDataManager::SetResourceInfo(const std::string& id,
                                                                     const std::string& itemType,
                                                                     int changeNum, int afterNum) {
  Properties p;
  p.Set("id", id);
  p.Set("type", itemType);
  // Change and balance are the caller's figures; neither is derived from or checked against the
  // other.
  p.Set("change_num", static_cast<int32_t>(changeNum));
  p.Set("after_num", static_cast<int32_t>(afterNum));
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::ResourceChange(const std::string& reason,
                                                                    const std::string& detail,
                                                                    const Properties& info) {
  Properties p;
  p.Set("change_reason", reason);
  p.Set("change_detail", detail);
  // Nested as one object: with a set from SetResourceInfo, the id, type, change_num and after_num
  // sit inside "resource_info", beside the reason and detail.
  p.Set("resource_info", info);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetUnlockSkin(const std::string& id,
                                                                   const std::string& itemType, int coinCost) {
  // A flat set, unlike ResourceChange; the cost goes out as given, 0 included.
  Properties p;
  p.Set("skin_id", id);
  p.Set("skin_type", itemType);
  p.Set("coin_cost_amount", static_cast<int32_t>(coinCost));
  return p;
}

}  // namespace Vorn
