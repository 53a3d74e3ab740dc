// The analytics event catalogue against what a real session writes to the SDK
// log: every event a sender on the game already sends is checked, key by key
// and value kind by value kind, from a launch and a watched, clicked and closed
// video whose reward pays coins the way the result panels do. Events whose
// senders are not in the game yet are listed with their builders' keys.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "arena/ScoreManager.h"
#include "foundation/DataSystem.h"
#include "engine/Random.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "services/AdManager.h"
#include "services/ThinkingDataManager.h"
#include "tests/game/ShellTest.h"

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
  friend void PrintTo(const Row& r, std::ostream* os) { *os << r.event; }
};

// Sent by code in the game today.
const std::vector<Row> kSentRows = {
    {"current_online", {{"online_user", K::Text}}},
    {"new_device", {}},
    {"resource_get",
     {{"change_reason", K::Text}, {"change_detail", K::Text}, {"resource_info", K::Set}},
     {{"resource_info", {{"id", K::Text}, {"type", K::Text}, {"change_num", K::Int}, {"after_num", K::Int}}}}},
    {"ad_show", kAd + Keys{{"ad_app_name", K::Text}}},
    {"ad_click", kAd + Keys{{"ad_app_name", K::Text}}},
    {"ad_close", kAd + Keys{{"ad_play_duration", K::Float}, {"ad_app_name", K::Text}, {"is_complete_play", K::Bool},
                            {"#duration", K::Float}}},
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

TEST_F(Catalogue, EverySentEventCarriesItsListedKeysAndKinds) {
  PlaySession();
  for (const Row& row : kSentRows) {
    SCOPED_TRACE(row.event);
    const auto sent = Events(row.event);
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

// ---------------------------------------------------------------- events without a sender yet

// The run, battle, merge, arena, rank, skin, spin and book events are sent by
// parts of the game still to come; until then their builders are checked here,
// in the game scene, for the keys and kinds the events will carry.
TEST_F(Catalogue, BuilderKeysOfTheEventsStillWithoutASender) {
  LaunchToGame();
  const std::vector<std::pair<Row, ThinkingDataManager::Properties>> rows = {
      {{"start_run", kRun}, ThinkingDataManager::SetStartRun(true, "0")},
      {{"finish_run",
        kRun + Keys{{"monster_list", K::TextList}, {"item_use_info", K::Set}, {"result", K::Text},
                    {"fail_reason", K::Text}},
        {{"item_use_info", {{"id", K::Text}, {"buy_num", K::Int}, {"coin_amount", K::Int}}}}},
       ThinkingDataManager::SetFinishRun("Success", "null")},
      {{"run_choice", {{"is_first", K::Bool}, {"is_boss", K::Bool}, {"level_id", K::Int}, {"change_type", K::Text},
                       {"prop_type", K::Text}, {"change_num", K::Float}, {"result", K::Text}}},
       ThinkingDataManager::SetRunchoice("add", "FireRate", 0.5f, "Success")},
      {{"start_battle", kBattle + Keys{{"skin_id", K::Text}}}, ThinkingDataManager::SetStartBattle(false)},
      {{"finish_battle", kBattle + Keys{{"result", K::Text}, {"fail_reason", K::Text}, {"monster_info", K::Set}},
        {{"monster_info", {{"id", K::Text}, {"buy_num", K::Int}, {"coin_num", K::Int}}}}},
       ThinkingDataManager::SetFinishBattle("Fail", "The player dinosaur is not strong enough")},
      {{"monster_remix", {{"is_first", K::Bool}, {"is_boss", K::Bool}, {"level_id", K::Int}, {"monster_id", K::Text},
                          {"monster_id_after", K::Text}, {"remix_num", K::Int}}},
       ThinkingDataManager::SetMerge("Melee1", "Melee2", 1)},
      {{"match_arena", kArena}, ThinkingDataManager::SetMatchArena()},
      {{"start_arena", kArena + kRival + Keys{{"#duration", K::Float}}},
       ThinkingDataManager::SetFinishMatchArena("Rex", "120")},
      {{"finish_arena", kArena + kRival + Keys{{"damage", K::Float}, {"rival_damage", K::Float}, {"score", K::Int}}},
       ThinkingDataManager::SetFinishArena(25)},
      {{"rank", {{"rank_id", K::Text}, {"rank_info", K::Set}}}, ThinkingDataManager::SetRank()},
      {{"skin_unlock", {{"skin_id", K::Text}, {"skin_type", K::Text}, {"coin_cost_amount", K::Int}}},
       ThinkingDataManager::SetUnlockSkin("3", "common", 500)},
  };
  ThinkingDataManager* td = ThinkingDataManager::Instance();
  for (const auto& [row, props] : rows) {
    SCOPED_TRACE(row.event);
    const size_t before = Events(row.event).size();  // a new game sends its first skin's unlock itself
    td->UploadEvent(row.event, props);
    const auto sent = Events(row.event);
    ASSERT_EQ(sent.size(), before + 1);
    CheckRow(row, sent.back()["properties"]);
  }
}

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
  // The game scene with the trophy table (no arena object places it yet) and a stored table of `scores`.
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
