// The arena's pieces on the real game scene: the store is seeded before the
// boot, the arena is entered through its home button, and helpers read the
// stored record and table back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "arena/Arena.h"
#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "foundation/DataSystem.h"
#include "foundation/ToolsManager.h"
#include "tests/foundation/ShellTest.h"

class ArenaRecordFixture : public ShellTest {
 protected:
  using Row = ScoreManager::PlayerScore;

  void SetUp() override {
    // Generated names repeat from run to run.
    seed_ = 1;
    ToolsManager::surnameSeed = [this] { return seed_++; };
    beforeBoot = [this](eng::World& w) {
      // A player the arena is offered to: displayed level 7, outside version A.
      w.prefs().SetInt("LevelTextString", 7);
      w.prefs().SetInt("Level ", 6);
      w.prefs().SetInt("AbValuePreKey", 1);
      WriteSeeds(w);  // the seeds hold for one boot
      seedTexts.clear();
      seedInts.clear();
    };
  }
  void TearDown() override { ToolsManager::surnameSeed = nullptr; }

  // A stored table of the given rows.
  void SeedTable(const std::vector<Row>& rows) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["target"] = rows;
    seedTexts.emplace_back(ScoreManager::SaveFileName, j.dump());
  }
  void SeedRecord(const Row& r) { seedTexts.emplace_back(ScoreManager::PlayerDataKey, nlohmann::ordered_json(r).dump()); }

  ScoreManager& Scores() { return *ScoreManager::Instance(); }
  std::vector<Row> StoredTable() {
    std::vector<Row> rows;
    DataSystem::LoadByPlayerPrefabsList(ScoreManager::SaveFileName, rows);
    return rows;
  }
  std::string Stored(const std::string& key) { return eng::Prefs::GetString(key); }
  eng::ManualClock& Clock() { return static_cast<eng::ManualClock&>(world().clock()); }

  // Enters the arena through its home button.
  void EnterArena() {
    Tap(Find("ArenaButton"));
    world().RunFrames(60);  // the cut-over (0.5 s), then the form fades in (0.4 s)
  }
  // Steps for `seconds` of game time.
  void Wait(double seconds) { world().RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  uint64_t seed_ = 1;
};
