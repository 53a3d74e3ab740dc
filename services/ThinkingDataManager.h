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

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "sdk/Properties.h"
#include "services/AdInfo.h"
#include "services/ImpressionData.h"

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

  // ---- property builders of the game's events ----
  // Resource ids and types of "resource_get" and "resource_cost".
  static constexpr const char* kCoinResourceId = "1001";
  static constexpr const char* kCoinResourceType = "coin";
  static constexpr const char* kTrophyResourceId = "1002";
  static constexpr const char* kTrophyResourceType = "Trophies";
  static constexpr const char* kKeyResourceId = "1003";
  static constexpr const char* kKeyResourceType = "Axe";
  // The highest arena place "rival_rank" starts from.
  static constexpr int kRivalRankPlaceCap = 100000;

  // Adds the run's shared keys: first run, hero model, level, gun levels.
  static void SetRunSuperProperties(Properties& properties);
  // Adds the battle's shared keys: first battle, level, the player's units.
  static void SetBattleSuperProperties(Properties& properties);
  // Adds the arena's shared keys: first match, the player's flag, units and place.
  static void SetArenaSuperproperties(Properties& properties);
  // "start_run": the run's keys, with "is_first" as given (skinId is not sent).
  static Properties SetStartRun(bool isFirst, const std::string& skinId);
  // "finish_run": the run's keys, the dinosaurs collected, the coins spent, the result and why.
  static Properties SetFinishRun(const std::string& result, const std::string& reason);
  // "run_choice": a gate's change of the gun, with the 0-based level index.
  static Properties SetRunchoice(const std::string& changeType, const std::string& propType, float changeNum,
                                 const std::string& result);
  // "start_battle": the battle's keys, the hero model, "is_first" as given.
  static Properties SetStartBattle(bool isFirst);
  // "finish_battle": the battle's keys, the result and why, and the run's purchases.
  static Properties SetFinishBattle(const std::string& result, const std::string& failReason);
  // "monster_remix": one merge, from which kind to which, and the merges of the run.
  static Properties SetMerge(const std::string& monsterId, const std::string& monsterAfterId, int mergeNum);
  // "match_arena": the arena's keys.
  static Properties SetMatchArena();
  // "start_arena": the arena's keys and the opponent found.
  static Properties SetFinishMatchArena(const std::string& rivalId, const std::string& rivalCountry);
  // "finish_arena": the arena's keys, the opponent, both sides' damage and the trophies won or lost.
  static Properties SetFinishArena(int score);
  // "rank": the first ten rows of the stored ranking table.
  static Properties SetRank();
  // The opponent's place reported with an arena match: a draw near the player's place (the game's Random).
  static int RivalRank(int playerPlace);
  // One resource change: its id, type, the signed amount and the amount after.
  static Properties SetResourceInfo(const std::string& id, const std::string& itemType, int changeNum, int afterNum);
  // A resource change with its reason and detail.
  static Properties ResourceChange(const std::string& reason, const std::string& detail, const Properties& info);
  // A skin unlocked, with its type and the coins it cost.
  static Properties SetUnlockSkin(const std::string& id, const std::string& itemType, int coinCost);

  // ---- property builders of the ad events ----
  // Adds the common ad keys of a video's record.
  static void SetADSuperproperties(Properties& properties, const AdInfo& record);
  // "ad_show" and "ad_click": the ad keys and the app name.
  static Properties SetADShow(const AdInfo& record, const std::string& appName);
  // "ad_close": the ad keys, the seconds watched (game time) and whether the reward was reported.
  static Properties SetADClose(const AdInfo& record, float playDuration, bool isComplete);
  // "ad_response": the ad keys, whether a video loaded and the error texts.
  static Properties SetADResponse(const AdInfo& record, bool isFill);
  // "ad_impression": the impression's platform, network, unit, format and revenue.
  static Properties SetAdRevenue(const ImpressionData& impression);

  const char* TypeName() const override { return "Vorn.ThinkingDataManager"; }

 private:
  sdk::EventAnalytics& Service() const;

  static inline eng::Handle<ThinkingDataManager> _instance;
  std::string _channel = kNoChannel;
  std::string _source;
  bool sourceRead_ = false;
};

}  // namespace Vorn
