// Vorn::ThinkingDataManager: the game's one door to the event-analytics
// service. Starts it at launch and logs the player in, sets the five super
// properties (channel, displayed level, coin balance, A/B group, install
// source) right before every event it sends, and wraps the user-property
// operations. Every sender reaches it through Instance(); nothing else talks
// to the service. Sending never waits and has no result.
//
// Lives on an object of the loading scene that is kept alive across the scene
// change. The project identifier and the receiver address come from the SDK
// settings and are never written to a log by the game.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "sdk/Properties.h"

namespace sdk {
class EventAnalytics;
}

namespace Vorn {

class ThinkingDataManager : public eng::Component {
 public:
  using Properties = sdk::Properties;
  using DateTime = sdk::DateTime;

  // The channel until the attribution has named one.
  static constexpr const char* kNoChannel = "NULL.....";
  // "ab_test" texts of the two reported groups.
  static constexpr const char* kGroupAText = "A组测试";
  static constexpr const char* kGroupBText = "B组测试";

  // The registered facade, or none before it woke (or once it is gone).
  static ThinkingDataManager* Instance() { return _instance.get(); }

  // Registers this facade.
  void Awake() override;

  // ---- starting and identity ----
  // Starts the service with the project settings and logs the player in.
  void Initial();
  // Logs in with the device's own id, shares ids with attribution, switches on the automatic events.
  void UserLogin();
  // Automatic "app install" event on.
  void AutoTrackInstall();
  // Automatic "app start" event on.
  void AutoTrackStart();
  // Automatic "app end" event on.
  void AutoTrackEnd();
  // Automatic crash reports on.
  void AutoTrackCrash();
  // The device's id as the service knows it.
  std::string DistinctId();
  // The install source: read once from the store, then cached (empty when none stored).
  std::string Source();
  // Stores a new install source (left to the store's own flush).
  void SetSource(const std::string& value);
  // The attribution channel sent with every event.
  void SetChannel(const std::string& chan);
  const std::string& channel() const { return _channel; }
  // Calibrates the service's clock with the device clock and returns the current UTC time.
  DateTime GetCurrentTime();

  // ---- events (each sets the super properties first) ----
  // Sends an event with its properties.
  void UploadEvent(const std::string& eventName, const Properties& properties);
  // Sends an event with one yes/no property.
  void UploadEvent(const std::string& eventName, const std::string& key, bool value);
  // Sends an event with one text property.
  void UploadEvent(const std::string& eventName, const std::string& key, const std::string& value);
  void UploadEvent(const std::string& eventName, const std::string& key, const char* value) {
    UploadEvent(eventName, key, std::string(value));
  }
  // Sends an event the service keeps only once per device; key and value are not sent.
  void FirstUploadEvent(const std::string& eventName, const std::string& key, const std::string& value);
  // Starts the duration timer of an event; the next event of that name carries the time.
  void StartCountEventTime(const std::string& eventName);
  // Sets the five super properties from the game's state of this moment.
  void SetSetSuperPropertiesValue();
  // Hands super properties to the service.
  void TASetSuperProperties(const Properties& properties);

  // ---- user properties ----
  // One-entry property sets for a user-property operation.
  static Properties SetUserValue(const std::string& key, int value);
  static Properties SetUserValue(const std::string& key, DateTime value);
  static Properties SetUserValue(const std::string& key, const std::string& value);
  static Properties SetUserValue(const std::string& key, const char* value) {
    return SetUserValue(key, std::string(value));
  }
  static Properties SetUserValue(const std::string& key, bool value);
  static Properties SetUserValue(const std::string& key, float value);
  // {key: [value]}, the form an append takes.
  static Properties SetUserValue2(const std::string& key, const std::string& value);
  // Overwrites user properties.
  void SetUserSet(const Properties& properties);
  // Sets only the user properties that have no value yet.
  void SetUserSetOnce(const Properties& properties);
  // Adds to numeric user properties.
  void SetUserAdd(const Properties& properties);
  // Appends to list user properties.
  void SetUserAppend(const Properties& properties);

  // ---- property builders ----
  // One resource change: its id, type, the signed amount and the amount after.
  static Properties SetResourceInfo(const std::string& id, const std::string& itemType, int changeNum, int afterNum);
  // A resource change with its reason and detail.
  static Properties ResourceChange(const std::string& reason, const std::string& detail, const Properties& info);
  // A skin unlocked, with its type and the coins it cost.
  static Properties SetUnlockSkin(const std::string& id, const std::string& itemType, int coinCost);

  const char* TypeName() const override { return "Vorn.ThinkingDataManager"; }

 private:
  sdk::EventAnalytics& Service() const;

  static inline eng::Handle<ThinkingDataManager> _instance;
  std::string _channel = kNoChannel;
  std::string _source;
  bool sourceRead_ = false;
};

}  // namespace Vorn
