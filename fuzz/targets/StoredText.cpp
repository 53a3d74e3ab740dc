// Stored texts: records, lists and dictionaries kept as JSON, and deadlines.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "foundation/CountDown.h"
#include "foundation/DataSystem.h"
#include "foundation/Extend.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

namespace {

// A record of the shapes the game stores: numbers, a flag, a text, a nested list.
struct SampleRecord {
  int Score = 0;
  std::string PlayerName;
  int PlayerCountryIndex = 0;
  float rate = 0.0f;
  bool isOwned = false;
  std::vector<int> levels;
};

void to_json(DataSystem::Json& j, const SampleRecord& r) {
  j = DataSystem::Json{{"Score", r.Score},       {"PlayerName", r.PlayerName}, {"PlayerCountryIndex", r.PlayerCountryIndex},
                       {"rate", r.rate},         {"isOwned", r.isOwned},       {"levels", r.levels}};
}
void from_json(const DataSystem::Json& j, SampleRecord& r) {
  DataSystem::ReadField(j, "Score", r.Score);
  DataSystem::ReadField(j, "PlayerName", r.PlayerName);
  DataSystem::ReadField(j, "PlayerCountryIndex", r.PlayerCountryIndex);
  DataSystem::ReadField(j, "rate", r.rate);
  DataSystem::ReadField(j, "isOwned", r.isOwned);
  DataSystem::ReadField(j, "levels", r.levels);
}

// Each reader on the same stored text; a read that fails must leave the value
// as it was and must be able to save over it afterwards.
void ReadEveryWay(const std::string& key) {
  SampleRecord record;
  if (!DataSystem::LoadByPlayerPrefabs(key, record)) DataSystem::SaveByPlayerPrefabs(key + ".saved", record);

  std::vector<int> ints;
  DataSystem::LoadByPlayerPrefabsList(key, ints);
  std::vector<SampleRecord> records;
  DataSystem::LoadByPlayerPrefabsList(key, records);
  std::vector<std::string> texts;
  DataSystem::LoadByPlayerPrefabsList(key, texts);

  std::map<int, int> counts;
  DataSystem::LoadByPlayerPrefabsDic(key, counts);
  std::map<std::string, int> named;
  DataSystem::LoadByPlayerPrefabsDic(key, named);
  DataSystem::SaveByPlayerPrefabsDic(key + ".saved", counts);
}

}  // namespace

namespace fuzz {

int DataRecords(const uint8_t* data, size_t size) {
  QuietWorld();
  const std::string key = "fuzzRecord";
  eng::Prefs::SetString(key, std::string(reinterpret_cast<const char*>(data), size));
  ReadEveryWay(key);
  ForgetKey(key);
  ForgetKey(key + ".saved");
  return 0;
}

int Deadline(const uint8_t* data, size_t size) {
  QuietWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto t = Vorn::CountDown::ParseDeadlineText(text)) {
    // What reads as a deadline must write back as the same text.
    if (Vorn::CountDown::DeadlineText(*t) != text) __builtin_trap();
  }
  const std::string key = "fuzzDeadline";
  eng::Prefs::SetString(key, text);
  Vorn::CountDown countDown;
  countDown.StartCountTime(10.0f, key);
  countDown.UpdataTime();
  ForgetKey(key);
  return 0;
}

int TableInt(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int v = Extend::ToInt(text);
  // A value that reads as a number other than -1 must print back to the trimmed text's value.
  if (v != -1 && Extend::ToInt(std::to_string(v)) != v) __builtin_trap();
  return 0;
}

}  // namespace fuzz
