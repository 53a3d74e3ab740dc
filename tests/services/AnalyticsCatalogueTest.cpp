// The analytics event catalogue against what real play writes to the SDK log:
// every event the game sends is checked, key by key and value kind by value
// kind, from a fresh game played through its first levels by the scripted
// player, then a player with three keys, coins and the arena who wins into
// the lucky boxes, unlocks a skin in the shop and plays an arena match, all
// through the pointer. A watched, clicked and closed video whose reward pays
// coins checks the balance reported with the coins.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "arena/Arena.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "foundation/DataSystem.h"
#include "foundation/LevelManager.h"
#include "merge/DinosaurCtr.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Spin.h"
#include "rewards/WinPanel.h"
#include "engine/core/Random.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "services/AdManager.h"
#include "services/ThinkingDataManager.h"
#include "testkit/ScriptedPlayer.h"
#include "tests/foundation/ShellTest.h"

using namespace eng;
using Json = nlohmann::ordered_json;
using Vorn::ThinkingDataManager;

namespace {

// Value kinds as the SDK log writes them.
enum class K {
  Bool,
  Int,
  Float,         // any number: a float with no fraction is written as a whole number
  Text,
  TextOrNone,    // a text, or no value
  NumberOrNone,  // a double, or no value
  TextList,
  Set,
};

bool HasKind(const Json& v, K k) {
  switch (k) {
    case K::Bool: return v.is_boolean();
    case K::Int: return v.is_number_integer();
    case K::Float: return v.is_number();
    case K::Text: return v.is_string();
    case K::TextOrNone: return v.is_string() || v.is_null();
    case K::NumberOrNone: return v.is_number() || v.is_null();
    case K::TextList:
      return v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_string(); });
    case K::Set: return v.is_object();
  }
  return false;
}

using Keys = std::vector<std::pair<std::string, K>>;

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Keys kAd = {{"ad_platform", K::Text}, {"ad_id", K::Text},           {"ad_type", K::Text},
                  {"ad_placement_name", K::Text}, {"ad_placement_id", K::Text}, {"current_page", K::Text},
                  {"ad_ecpm", K::Text}};
const Keys kRun = {{"is_first", K::Bool},     {"skin_id", K::Text},       {"is_boss", K::Bool},
                   {"level_id", K::Int},      {"fire_rate_lv", K::Int},   {"damage_lv", K::Int}};
const Keys kBattle = {{"is_first", K::Bool}, {"is_boss", K::Bool}, {"level_id", K::Int}, {"monster_list", K::TextList}};
const Keys kArena = {{"is_first", K::Bool}, {"country", K::TextOrNone}, {"monster_list", K::TextList}, {"rank", K::Int}};
const Keys kRival = {{"rival_id", K::Text}, {"rival_country", K::Text}, {"rival_monsters_list", K::TextList},
                     {"rival_rank", K::Int}};
// Sent with every event by the facade.
const Keys kSuper = {{"channel", K::Text}, {"level_id", K::Int}, {"tmp_coin", K::Int}, {"ab_test", K::Text},
                     {"source", K::Text}};

struct Row {
  const char* event;
  Keys keys;                               // the event's own properties
  std::map<std::string, Keys> nested = {};  // keys of its nested sets
  Keys optional = {};                       // keys sent only sometimes, of that kind when sent
  friend void PrintTo(const Row& r, std::ostream* os) { *os << r.event; }
};

const Keys kResource = {{"change_reason", K::Text}, {"change_detail", K::Text}, {"resource_info", K::Set}};
const std::map<std::string, Keys> kResourceInfo = {
    {"resource_info", {{"id", K::Text}, {"type", K::Text}, {"change_num", K::Int}, {"after_num", K::Int}}}};
// A timed event carries the time since its timer started.
const Keys kTimed = {{"#duration", K::Float}};

// Every event of the catalogue.
const std::vector<Row> kCatalogue = {
    {"start_run", kRun},
    {"finish_run",
     kRun + Keys{{"monster_list", K::TextList}, {"item_use_info", K::Set}, {"result", K::Text}, {"fail_reason", K::Text}} +
         kTimed,
     {{"item_use_info", {{"id", K::Text}, {"buy_num", K::Int}, {"coin_amount", K::Int}}}}},
    {"run_choice", {{"is_first", K::Bool}, {"is_boss", K::Bool}, {"level_id", K::Int}, {"change_type", K::Text},
                    {"prop_type", K::Text}, {"change_num", K::Float}, {"result", K::Text}}},
    {"start_battle", kBattle + Keys{{"skin_id", K::Text}}},
    // Timed from the road's end: a battle fought again after a revival has no timer of its own.
    {"finish_battle", kBattle + Keys{{"result", K::Text}, {"fail_reason", K::Text}, {"monster_info", K::Set}},
     {{"monster_info", {{"id", K::Text}, {"buy_num", K::Int}, {"coin_num", K::Int}}}}, kTimed},
    {"monster_remix", {{"is_first", K::Bool}, {"is_boss", K::Bool}, {"level_id", K::Int}, {"monster_id", K::Text},
                       {"monster_id_after", K::Text}, {"remix_num", K::Int}}},
    {"match_arena", kArena},
    {"start_arena", kArena + kRival + Keys{{"#duration", K::Float}}},
    {"finish_arena", kArena + kRival + Keys{{"damage", K::Float}, {"rival_damage", K::Float}, {"score", K::Int}} + kTimed},
    {"rank", {{"rank_id", K::Text}, {"rank_info", K::Set}}},
    {"resource_get", kResource, kResourceInfo},
    {"resource_cost", kResource, kResourceInfo},
    {"skin_unlock", {{"skin_id", K::Text}, {"skin_type", K::Text}, {"coin_cost_amount", K::Int}}},
    {"spin", {{"spin_num", K::Int}, {"spin_type", K::Bool}}},
    {"monster_unlock", {{"monster_id", K::Text}}},
    {"login", {{"is_first", K::Bool}}},
    {"new_guide", {{"guide_step", K::Text}}},
    {"speical_event", {{"speical_event_id", K::Text}}},
    {"current_online", {{"online_user", K::Text}}},
    {"new_device", {}},
    {"ad_show", kAd + Keys{{"ad_app_name", K::Text}}},
    {"ad_click", kAd + Keys{{"ad_app_name", K::Text}}},
    // Timed from the click: a video not clicked closes without "#duration".
    {"ad_close", kAd + Keys{{"ad_play_duration", K::Float}, {"ad_app_name", K::Text}, {"is_complete_play", K::Bool}},
     {}, kTimed},
    {"ad_response", kAd + Keys{{"is_filled_success", K::Bool}, {"error_detail_info", K::Text},
                               {"error_detail_code", K::Text}}},
    {"ad_impression", {{"ad_platfrom", K::Text}, {"ad_source", K::Text}, {"ad_unit_name", K::Text},
                       {"ad_format", K::Text}, {"currency", K::Text}, {"ad_revenue", K::NumberOrNone}}},
};

// Checks one event's properties: the super properties, its own keys with their kinds, nothing else.
void CheckRow(const Row& row, const Json& props) {
  std::set<std::string> expected;
  for (const auto& [key, kind] : kSuper + row.keys) {
    expected.insert(key);
    ASSERT_TRUE(props.contains(key)) << row.event << " lacks " << key;
    EXPECT_TRUE(HasKind(props[key], kind)) << row.event << "." << key << " = " << props[key].dump();
  }
  for (const auto& [key, kind] : row.optional) {
    expected.insert(key);
    if (props.contains(key)) {
      EXPECT_TRUE(HasKind(props[key], kind)) << row.event << "." << key << " = " << props[key].dump();
    }
  }
  for (const auto& [key, value] : props.items()) EXPECT_TRUE(expected.count(key)) << row.event << " has extra " << key;
  for (const auto& [setKey, keys] : row.nested) {
    const Json& set = props[setKey];
    EXPECT_EQ(set.size(), keys.size()) << row.event << "." << setKey << " = " << set.dump();
    for (const auto& [key, kind] : keys) {
      ASSERT_TRUE(set.contains(key)) << row.event << "." << setKey << " lacks " << key;
      EXPECT_TRUE(HasKind(set[key], kind)) << row.event << "." << setKey << "." << key;
    }
  }
}

class Catalogue : public ShellTest {
 protected:
  // A launch to the game scene, then a video as a result panel offers it: the player watches, clicks,
  // closes it, and its reward pays coins that fly to the counter.
  void PlaySession() {
    beforeBoot = [](World& w) {
      auto& ads = sdk::SdkSettings::Of(w).ads;
      sdk::VideoShow watched;
      watched.clickAtSeconds = 0.3;
      ads.shows = {watched};
    };
    LaunchToGame();
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(world().RunUntil([&] { return ads->isRewardedAvailable(); }, 10.0));
    eng::Node* counter = Find("CoinText");
    ASSERT_NE(counter, nullptr);
    ads->ShowReward(
        [counter = eng::Handle<eng::Node>(counter)] {
          if (UI_Manager* ui = MainControl::main ? MainControl::main->ui.get() : nullptr)
            if (eng::Node* n = counter.get())
              ui->GetCoin(n->GetComponent<eng::RectTransform>(), 300, false, false, "playeAd/Success", "");
        },
        "Ad_LevelCompletedCoin", "WinPanelBattleWin");
    // The close, the next video's load and the coins' flight.
    world().RunSeconds(4.0);
  }
};

}  // namespace

// Real play, through the pointer, from a fresh game; the SDK log of every launch is read at the end.
class CataloguePlay : public ShellTest {
 protected:
  // Kept events of that name over every launch.
  std::vector<Json> AllEvents(const std::string& name) {
    std::vector<Json> out;
    for (auto& l : sdk::SdkLogReader::Of(world()).Lines()) {
      if (l.value("sdk", "") != "events" || l.value("event", "") != name) continue;
      const std::string call = l.value("call", "");
      if (call == "track" || (call == "track_first" && l.value("kept", false))) out.push_back(l);
    }
    return out;
  }
  // The first levels of a fresh game: runs, gates, battles, merges, the book, the wheel and videos.
  void PlayFirstLevels(int levels) {
    beforeBoot = [](World& w) { sdk::SdkSettings::Of(w).ads.video.clickAtSeconds = 0.3; };  // videos clicked
    LaunchToGame();
    testkit::ScriptedPlayer player(world(), 7);
    player.videoChance = 0.5;
    for (int i = 0; i < levels; ++i) ASSERT_TRUE(player.PlayLevel(1800.0, 5).won) << "level " << i + 1;
  }
  // Relaunches with three keys, coins, the arena offered (outside version A) and the arena record made.
  void RelaunchReadyForTheRest() {
    beforeBoot = [](World& w) {
      w.prefs().SetInt("KeysCount", 3);
      w.prefs().SetInt("Coin", 100000);
      w.prefs().SetInt("AbValuePreKey", 1);
      w.prefs().SetInt("FirstArena", 1);
      w.prefs().SetString(ScoreManager::PlayerDataKey, R"({"Score":0,"PlayerName":"Tester","PlayerCountryIndex":2})");
    };
    Relaunch();
    ASSERT_TRUE(RunToGame());
    world().RunSeconds(1.0);
  }
  // A skin unlocked with coins in the shop.
  void UnlockASkinForCoins() {
    Tap(Find("SkinShopButton"));
    world().RunSeconds(0.7);
    Tap(Find("MoneyBuyButton"));
    world().RunSeconds(3.0);  // the roulette
    Tap(Find("ShopCloseButton"));
    world().RunSeconds(1.0);
  }
  // A won level with three keys opens the lucky boxes; the scripted player opens the eggs.
  void WinIntoTheLuckyBoxes() {
    testkit::ScriptedPlayer player(world(), 11);
    bool opened = false;
    for (int f = 0; f < 60 * 600 && !opened; ++f) {
      player.Step();
      opened = LuckyBoxManager::instance()->isOpen;
    }
    ASSERT_TRUE(opened) << "no lucky boxes after a won level with three keys";
    const int level = LevelManager::TextShowLevelCount();
    for (int f = 0; f < 60 * 300 && LevelManager::TextShowLevelCount() == level; ++f) player.Step();
    world().RunSeconds(3.0);  // back on the home screen
  }
  // One arena match from the home screen's arena button to the ranking board.
  void PlayAnArenaMatch() {
    Arena* arena = Arena::Instance();
    ASSERT_TRUE(Arena::IsOffered());
    Tap(arena->openButton->node());
    world().RunSeconds(1.0);
    ASSERT_TRUE(Arena::isArena);
    DinosaurCtr* hub = DinosaurCtr::instance();
    ASSERT_TRUE(world().RunUntil([&] { return arena->startMatchingButton->interactable; }, 3.0));
    Tap(arena->startMatchingButton->node());
    ASSERT_TRUE(world().RunUntil([&] { return hub->battleOver; }, 180.0)) << "the match never ended";
    WinPanel* win = WinPanel::instance();
    Spin* wheel = Spin::Instance();
    ASSERT_TRUE(world().RunUntil([&] { return win->isShow || wheel->isUsing; }, 5.0));
    if (wheel->isUsing) {  // a win goes through the wheel's arena form
      world().RunSeconds(0.5);
      Tap(wheel->closeButton->node());
      ASSERT_TRUE(world().RunUntil([&] { return win->isShow; }, 3.0));
    }
    eng::Button* collect = win->node()->child(3)->activeSelf() ? win->normalButton4.get() : win->normalButton5.get();
    ASSERT_TRUE(world().RunUntil([&] { return collect->node()->activeInHierarchy(); }, 5.0));
    Tap(collect->node());
    ASSERT_TRUE(world().RunUntil([] { return ScoreRank::Instance()->isOpen; }, 3.0)) << "no ranking board";
    world().RunSeconds(1.0);
  }
};

TEST_F(CataloguePlay, EveryEventOfTheCatalogueFromRealPlayCarriesItsListedKeysAndKinds) {
  PlayFirstLevels(6);
  RelaunchReadyForTheRest();
  UnlockASkinForCoins();
  WinIntoTheLuckyBoxes();
  PlayAnArenaMatch();
  for (const Row& row : kCatalogue) {
    SCOPED_TRACE(row.event);
    const auto sent = AllEvents(row.event);
    ASSERT_FALSE(sent.empty()) << row.event << " was not sent";
    for (const auto& e : sent) CheckRow(row, e["properties"]);
  }
}

TEST_F(Catalogue, TheCoinRewardIsReportedWithTheBalanceAfterIt) {
  PlaySession();
  const auto gets = Events("resource_get");
  ASSERT_EQ(gets.size(), 1u);
  const Json& info = gets[0]["properties"]["resource_info"];
  EXPECT_EQ(info["id"], "1001");
  EXPECT_EQ(info["type"], "coin");
  EXPECT_EQ(info["change_num"], 300);
  EXPECT_EQ(info["after_num"], 300);
  EXPECT_EQ(gets[0]["properties"]["tmp_coin"], 300) << "the super properties are of the event's moment";
}

// ---------------------------------------------------------------- user properties

struct UserRow {
  const char* property;
  const char* call;  // the SDK operation
  K kind;
  friend void PrintTo(const UserRow& r, std::ostream* os) { *os << r.property; }
};

TEST_F(Catalogue, UserPropertiesGoThroughTheirOperationWithTheirKind) {
  PlaySession();
  // Date-times are written as texts; appended lists ("skin_list", "monster_unlock") have no sender yet.
  const std::vector<UserRow> rows = {
      {"current_coin", "user_set", K::Int},          {"last_login_time", "user_set", K::Text},
      {"AppsFlyer_media_source", "user_set", K::Text}, {"device_id", "user_set_once", K::Text},
      {"first_login_time", "user_set_once", K::Text}, {"register_time", "user_set_once", K::Text},
      {"total_login_day", "user_add", K::Int},       {"total_ad_times", "user_add", K::Int},
  };
  for (const UserRow& r : rows) {
    SCOPED_TRACE(r.property);
    int found = 0;
    for (const char* call : {"user_set", "user_set_once", "user_add", "user_append"})
      for (const auto& l : EventCalls(call)) {
        if (!l["properties"].contains(r.property)) continue;
        EXPECT_EQ(std::string(call), r.call);
        EXPECT_TRUE(HasKind(l["properties"][r.property], r.kind)) << l["properties"].dump();
        ++found;
      }
    EXPECT_GT(found, 0) << "never sent";
  }
  int coinSets = 0;
  for (const auto& l : EventCalls("user_set"))
    if (l["properties"].contains("current_coin")) coinSets += l["properties"]["current_coin"] == 300;
  EXPECT_EQ(coinSets, 1) << "the balance after the reward";
}

TEST_F(Catalogue, AppendedListsAddExactlyTheirOneText) {
  LaunchToGame();
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  const size_t before = EventCalls("user_append").size();  // the new game's first skin
  td->SetUserAppend(ThinkingDataManager::SetUserValue2("monster_unlock", "Range:2"));
  const auto appends = EventCalls("user_append");
  ASSERT_EQ(appends.size(), before + 1);
  EXPECT_EQ(appends.back()["properties"]["monster_unlock"], Json::array({"Range:2"}));
  EXPECT_FALSE(appends.back().contains("rejected"));
}

// ---------------------------------------------------------------- builders

TEST_F(Catalogue, AnEmptyRosterIsTheSingleTextNULL) {
  LaunchToGame();
  const auto p = ThinkingDataManager::SetStartBattle(true);
  EXPECT_EQ(*p.Find("monster_list")->As<sdk::TextList>(), sdk::TextList{"NULL"});
  EXPECT_EQ(*p.Find("is_first")->As<bool>(), true);
  const auto finish = ThinkingDataManager::SetFinishBattle("Success", "null");
  const auto* info = finish.Find("monster_info")->As<sdk::Properties>();
  EXPECT_EQ(*info->Find("id")->As<std::string>(), "NULL") << "nothing bought";
}

TEST_F(Catalogue, ARunChoiceCarriesTheLevelIndexWhereTheRunCarriesTheDisplayedLevel) {
  LaunchToGame();
  const auto choice = ThinkingDataManager::SetRunchoice("add", "Damage", 1.0f, "Success");
  const auto start = ThinkingDataManager::SetStartRun(true, "0");
  EXPECT_EQ(*choice.Find("level_id")->As<int32_t>(), 0);
  EXPECT_EQ(*start.Find("level_id")->As<int32_t>(), 1);
}

// ---------------------------------------------------------------- "rival_rank"

struct RivalCase {
  const char* name;
  int place;
  int lowest, highest;
  friend void PrintTo(const RivalCase& c, std::ostream* os) { *os << c.name; }
};

class RivalRank : public ::testing::TestWithParam<RivalCase> {};

TEST_P(RivalRank, DrawsCoverExactlyTheRangeAroundThePlace) {
  const RivalCase c = GetParam();
  eng::Random::InitState(2024);
  int lo = INT32_MAX, hi = INT32_MIN;
  for (int i = 0; i < 20000; ++i) {
    const int r = ThinkingDataManager::RivalRank(c.place);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, c.lowest);
  EXPECT_EQ(hi, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Places, RivalRank,
                         ::testing::Values(RivalCase{"Unranked", 0, 0, 698}, RivalCase{"Place500", 500, 0, 698},
                                           RivalCase{"Place501", 501, 1, 699},
                                           RivalCase{"Place2000", 2000, 1500, 2198},
                                           RivalCase{"FarBelowIsCapped", 200000, 99500, 100198}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- "rank"

class RankTable : public ShellTest {
 protected:
  // The game scene and a stored table of `scores`, read by a trophy table made after it was stored
  // (the scene's own read the store when it woke).
  const sdk::Properties* RankInfo(const std::vector<int>& scores, const char* storedText = nullptr) {
    LaunchToGame();
    std::vector<ScoreManager::PlayerScore> rows;
    for (size_t i = 0; i < scores.size(); ++i)
      rows.push_back({scores[i], "P" + std::to_string(i), static_cast<int>(i)});
    if (storedText) world().prefs().SetString(ScoreManager::SaveFileName, storedText);
    else DataSystem::SaveByPlayerPrefabsList(ScoreManager::SaveFileName, rows);
    world().CreateNode("ScoreManager")->AddComponent<ScoreManager>();
    rank_ = ThinkingDataManager::SetRank();
    EXPECT_EQ(*rank_.Find("rank_id")->As<std::string>(), "worldRank");
    return rank_.Find("rank_info")->As<sdk::Properties>();
  }
  sdk::Properties rank_;
};

TEST_F(RankTable, ListsTheFirstTenRowsSortedByTrophies) {
  std::vector<int> scores;
  for (int i = 0; i < 12; ++i) scores.push_back(1000 + 37 * ((i * 5) % 12));
  const sdk::Properties* info = RankInfo(scores);
  ASSERT_EQ(info->size(), 10u);
  int last = INT32_MAX;
  for (int place = 1; place <= 10; ++place) {
    const auto* row = info->Find(std::to_string(place))->As<sdk::Properties>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(*row->Find("rank")->As<int32_t>(), place);
    const int score = *row->Find("score")->As<int32_t>();
    EXPECT_LE(score, last);
    last = score;
    EXPECT_TRUE(row->Find("id")->As<std::string>());
    EXPECT_TRUE(row->Find("country")->As<std::string>());
  }
}

TEST_F(RankTable, AShortTableListsTheRowsItHas) {
  const sdk::Properties* info = RankInfo({300, 900, 600});
  ASSERT_EQ(info->size(), 3u);
  EXPECT_EQ(*info->Find("1")->As<sdk::Properties>()->Find("score")->As<int32_t>(), 900);
  EXPECT_EQ(*info->Find("3")->As<sdk::Properties>()->Find("id")->As<std::string>(), "P0");
}

TEST_F(RankTable, ADamagedTableIsKeptAsideAndANewOneListed) {
  const sdk::Properties* info = RankInfo({}, "{\"target\":[{\"Score\":\"lots\"}");
  // The table is generated afresh (20 opponents), so the event lists a full top ten.
  EXPECT_EQ(info->size(), 10u);
  EXPECT_TRUE(world().prefs().HasKey(std::string(ScoreManager::SaveFileName) + ".broken"));
}
