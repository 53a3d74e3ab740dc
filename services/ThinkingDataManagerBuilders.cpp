// Vorn::ThinkingDataManager: the property sets of the game's events. Each
// sender passes what it knows; the builders add the game state of the moment
// (level, hero model, gun levels, units, trophies) so every event of a kind
// carries the same keys.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "arena/PVPPanel.h"
#include "arena/ScoreManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/StringContainer.h"
#include "merge/DinosaurCtr.h"
#include "runner/LevelUpControl.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "services/ThinkingDataManager.h"

namespace Vorn {

namespace {

using Properties = ThinkingDataManager::Properties;

// The game state the builders read. Scenes without a manager (the loading
// scene) read as a fresh game: no manager is made just to be read.
int DisplayedLevel() { return LevelManager::TextShowLevelCount(); }

// The raw level, used by SetRunchoice. The other builders send DisplayedLevel() under the same
// "level_id" key, so the two are not interchangeable.
int LevelIndex() { return LevelManager::isInstanceAlive() ? LevelManager::instance()->Level() : 0; }

// The zeros are what gets reported while no LevelUpControl is alive.
struct RunState {
  int numberRun = 0;
  int rateLevel = 0;
  int damageLevel = 0;
  int allMoney = 0;
};
RunState Run() {
  RunState r;
  if (LevelUpControl::isInstanceAlive()) {
    const LevelUpControl* c = LevelUpControl::instance();
    // Filled by position, so this order must follow the fields of RunState. All four are ints, and
    // a swapped pair would still compile.
    r = {c->numberRun, c->rateLevel, c->damageLevel, c->allMoney};
  }
  return r;
}

// The hero model's number as text ("0" while no hero is shown).
std::string SkinId() {
  // Two things can be absent here: the player object, or the model on a living player. Either way
  // the result falls through to "0".
  if (PlayerControl::RunnerPlayerMove::isInstanceAlive())
    if (const PlayerMods* mod = PlayerControl::RunnerPlayerMove::instance()->currentMod.get())
      return std::to_string(mod->id);
  return "0";
}

// Without a TestCurvy this gives 0, which both first-battle tests below count as a first battle.
int BattleNumber() { return TestCurvy::isInstanceAlive() ? TestCurvy::instance()->battleNumber : 0; }

DinosaurCtr* Board() { return DinosaurCtr::isInstanceAlive() ? DinosaurCtr::instance() : nullptr; }

// With no board the list holds the single text NULL, so it differs from a board whose list is
// empty.
sdk::TextList OwnUnits() {
  DinosaurCtr* b = Board();
  return b ? b->GetNeedList(b->allSelfDinosaur) : sdk::TextList{"NULL"};
}

sdk::TextList EnemyUnits() {
  DinosaurCtr* b = Board();
  return b ? b->GetNeedList(b->allEnemies) : sdk::TextList{"NULL"};
}

int ArenaMatches() { return eng::Prefs::GetInt(StringContainer::Firstarena, 0); }

ScoreManager* Scores() { return ScoreManager::Instance(); }

// Gives 0 without a ScoreManager; RivalRank then treats it like any place up to 500.
int PlayerPlace() {
  ScoreManager* s = Scores();
  return s ? s->CalculateRanking() : 0;
}

}  // namespace

// ---------------------------------------------------------------- shared groups

void ThinkingDataManager::SetRunSuperProperties(Properties& p) {
  // Read once, so the first-run flag and both gun levels come from the same snapshot.
  const RunState run = Run();
  p.Set("is_first", run.numberRun == 1);
  p.Set("skin_id", SkinId());
  p.Set("is_boss", false);
  p.Set("level_id", static_cast<int32_t>(DisplayedLevel()));
  p.Set("fire_rate_lv", static_cast<int32_t>(run.rateLevel));
  p.Set("damage_lv", static_cast<int32_t>(run.damageLevel));
}

void ThinkingDataManager::SetBattleSuperProperties(Properties& p) {
  // A default taken from the battle count. SetStartBattle and SetFinishBattle both write
  // "is_first" again after calling this.
  p.Set("is_first", BattleNumber() == 0);
  p.Set("is_boss", false);
  p.Set("level_id", static_cast<int32_t>(DisplayedLevel()));
  p.Set("monster_list", OwnUnits());
}

void ThinkingDataManager::SetArenaSuperproperties(Properties& p) {
  p.Set("is_first", ArenaMatches() == 0);
  // Stays unset without a ScoreManager, and the "country" key is then still sent, with an empty
  // value.
  std::optional<std::string> country;
  if (ScoreManager* s = Scores()) country = s->GetPlayerData();
  p.Set("country", country ? sdk::PropertyValue(*country) : sdk::PropertyValue());
  p.Set("monster_list", OwnUnits());
  p.Set("rank", static_cast<int32_t>(PlayerPlace()));
}

// ---------------------------------------------------------------- run

ThinkingDataManager::Properties ThinkingDataManager::SetStartRun(bool isFirst, const std::string& skinId) {
  (void)skinId;  // the group already carries the model in use
  Properties p;
  SetRunSuperProperties(p);
  // Must come after the shared group, which sets the same key from the run count; the caller's
  // value has to win.
  p.Set("is_first", isFirst);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetFinishRun(const std::string& result,
                                                                  const std::string& reason) {
  Properties p;
  SetRunSuperProperties(p);
  DinosaurCtr* b = Board();
  // Without a board this list is empty, unlike the unit lists, which then carry the text NULL.
  p.Set("monster_list", b ? b->allRunGetDinosaur : sdk::TextList{});
  Properties itemUse;
  itemUse.Set("id", "null");
  itemUse.Set("buy_num", static_cast<int32_t>(0));
  // Coins spent are worked out as a difference: with allMoney at 500 and 320 coins now, 180 is
  // sent. The balance is read at this moment, so a coin change made before this call shifts the
  // figure.
  itemUse.Set("coin_amount", static_cast<int32_t>(Run().allMoney - MCoin::Coin()));
  p.Set("item_use_info", itemUse);
  p.Set("result", result);
  p.Set("fail_reason", reason);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetRunchoice(const std::string& changeType,
                                                                  const std::string& propType, float changeNum,
                                                                  const std::string& result) {
  Properties p;
  p.Set("is_first", Run().numberRun == 1);
  p.Set("is_boss", false);
  p.Set("level_id", static_cast<int32_t>(LevelIndex()));
  p.Set("change_type", changeType);
  p.Set("prop_type", propType);
  p.Set("change_num", changeNum);
  p.Set("result", result);
  return p;
}

// ---------------------------------------------------------------- battle and merge

ThinkingDataManager::Properties ThinkingDataManager::SetStartBattle(bool isFirst) {
  Properties p;
  SetBattleSuperProperties(p);
  p.Set("skin_id", SkinId());
  p.Set("is_first", isFirst);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetFinishBattle(const std::string& result,
                                                                     const std::string& failReason) {
  Properties p;
  SetBattleSuperProperties(p);
  // Wider than the group's test for 0: a count already raised to 1 still reports the first battle,
  // and 2 no longer does.
  p.Set("is_first", BattleNumber() < 2);
  p.Set("result", result);
  p.Set("fail_reason", failReason);
  DinosaurCtr::ThinkingNeedData need;
  if (DinosaurCtr* b = Board()) need = b->GetThinkingNeedData();
  Properties info;
  // An empty id text, as when nothing was bought, is sent as NULL so the key never carries a
  // blank.
  info.Set("id", need.idMonsterStr.empty() ? std::string("NULL") : need.idMonsterStr);
  info.Set("buy_num", static_cast<int32_t>(need.buyNum));
  info.Set("coin_num", static_cast<int32_t>(need.coinSpent));
  p.Set("monster_info", info);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetMerge(const std::string& monsterId,
                                                              const std::string& monsterAfterId, int mergeNum) {
  Properties p;
  // Only the presence of the stored key counts, not its value. Nothing here writes it, so a sender
  // must build this set before storing the key, or the first merge is reported as a later one.
  p.Set("is_first", !eng::Prefs::HasKey(StringContainer::firstMerge));
  p.Set("is_boss", false);
  p.Set("level_id", static_cast<int32_t>(DisplayedLevel()));
  p.Set("monster_id", monsterId);
  p.Set("monster_id_after", monsterAfterId);
  p.Set("remix_num", static_cast<int32_t>(mergeNum));
  return p;
}

// ---------------------------------------------------------------- arena

int ThinkingDataManager::RivalRank(int playerPlace) {
  // The place is capped above and then raised to at least 500, which keeps the lower end of the
  // draw from going below 0. Place 200 draws from 0 to 698, place 3000 from 2500 to 3198, and
  // place 250000 from 99500 to 100198.
  const int p = std::min(playerPlace, kRivalRankPlaceCap);
  const int c = p > 500 ? p : 500;
  // From c - 500 to c + 198, both ends included.
  return eng::Random::Range(c - 500, c + 199);
}

ThinkingDataManager::Properties ThinkingDataManager::SetMatchArena() {
  Properties p;
  SetArenaSuperproperties(p);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetFinishMatchArena(const std::string& rivalId,
                                                                         const std::string& rivalCountry) {
  Properties p;
  SetArenaSuperproperties(p);
  // Replaces the group's stricter test, so a stored count of 0 or 1 both report the first match.
  p.Set("is_first", ArenaMatches() < 2);
  p.Set("rival_id", rivalId);
  p.Set("rival_country", rivalCountry);
  p.Set("rival_monsters_list", EnemyUnits());
  // Drawn anew on each call, which also advances the game's Random. SetFinishArena draws again, so
  // the two events of one match can carry different ranks.
  p.Set("rival_rank", static_cast<int32_t>(RivalRank(PlayerPlace())));
  p.Set("#duration", 1.5f);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetFinishArena(int score) {
  Properties p;
  SetArenaSuperproperties(p);
  p.Set("is_first", ArenaMatches() < 2);
  // Both texts stay empty without a PVPPanel, and the two rival keys are still sent.
  std::pair<std::string, std::string> enemy;
  if (PVPPanel* hud = PVPPanel::Instance()) enemy = hud->GetEnemyData();
  p.Set("rival_id", enemy.first);
  p.Set("rival_country", enemy.second);
  p.Set("rival_monsters_list", EnemyUnits());
  p.Set("rival_rank", static_cast<int32_t>(RivalRank(PlayerPlace())));
  DinosaurCtr* b = Board();
  p.Set("damage", b ? b->allSelfDamage : 0.0f);
  p.Set("rival_damage", b ? b->allenemyDamage : 0.0f);
  p.Set("score", static_cast<int32_t>(score));
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetRank() {
  Properties p;
  p.Set("rank_id", "worldRank");
  Properties info;
  if (ScoreManager* s = Scores()) {
    const std::vector<ScoreManager::PlayerScore>& rows = s->LoadAllScoreData();
    // A short table (a first launch, a damaged store) lists the rows it has.
    const size_t n = std::min(rows.size(), static_cast<size_t>(ScoreManager::kTopRows));
    // Rows go out in the order the table gives them; nothing is sorted here. Index 0 becomes the
    // entry "1" with rank 1, so the rank is the row's position and not a stored value.
    for (size_t i = 0; i < n; ++i) {
      Properties row;
      row.Set("rank", static_cast<int32_t>(i + 1));
      row.Set("id", rows[i].PlayerName);
      // The country's index as text, whereas the arena events send what GetPlayerData returns.
      row.Set("country", std::to_string(rows[i].PlayerCountryIndex));
      row.Set("score", static_cast<int32_t>(rows[i].Score));
      info.Set(std::to_string(i + 1), row);
    }
  }
  // Set once the rows are in; without a ScoreManager it is an empty set under the same key.
  p.Set("rank_info", info);
  return p;
}

}  // namespace Vorn
