// What a level change keeps in memory: the level just left is played once
// until the loop comes back, so its template is dropped at the change; the
// templates pools copy from stay, and the level played next is built and
// playable.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/Engine.h"
#include "engine/audio/Vibration.h"
#include "engine/scene/Resources.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "testkit/ScriptedPlayer.h"

using eng::World;

namespace {

std::string LevelPath(int index) { return std::string(LevelManager::BLevelPathName) + std::to_string(index + 1); }

}  // namespace

TEST(LevelMemory, ALevelsTemplateGoesWhenItIsClearedAndPoolTemplatesStay) {
  eng::Harness h([](eng::World& w) { content::Boot(w); });
  eng::World& w = h.world();
  ASSERT_TRUE(w.RunUntil([&] { return w.activeScene() == content::kGameSceneIndex; }, 30.0));
  testkit::ScriptedPlayer player(w, 7);
  for (int played = 0; played < 2; ++played) {
    SCOPED_TRACE("level index " + std::to_string(played));
    ASSERT_EQ(eng::Prefs::GetInt(LevelManager::LevelKey, 0), played);
    EXPECT_TRUE(eng::Resources::Has(LevelPath(played)));
    const testkit::LevelResult r = player.PlayLevel(1800.0, 5);
    ASSERT_TRUE(r.won) << r.stuckAt;

    EXPECT_FALSE(eng::Resources::IsBuilt(LevelPath(played))) << "the cleared level's template is still built";
    // The next level's copy is in the scene, complete enough to play.
    eng::Node* level = LevelManager::instance()->insLevel.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "BLevel" + std::to_string(played + 2));
    EXPECT_NE(level->Find(LevelManager::floorName), nullptr);
    // Pools copy from their templates for the rest of the session.
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_FALSE(pools->objectPoolDic.empty());
    for (auto& [label, pool] : pools->objectPoolDic) {
      ASSERT_TRUE(pool);
      EXPECT_TRUE(pool->objectPrefab) << label.Name << " lost its template";
      if (label.Path != ObjectPoolManager::FromScript) {
        EXPECT_TRUE(eng::Resources::IsBuilt(label.Path)) << label.Path;
      }
    }
  }
  // The old level's copy and the heap return that follows it leave the game running.
  w.RunSeconds(LevelManager::kOldLevelLifeSeconds + 1.0);
  EXPECT_EQ(LevelManager::instance()->insLevel->name(), "BLevel3");
}

// The engine's session records (sounds played, vibrator calls) keep the newest
// entries only: a long session must not grow them without end.
TEST(LevelMemory, SessionRecordsKeepTheirNewestEntriesOnly) {
  struct Case {
    const char* what;
    size_t capacity;
    std::function<void(World&, int)> add;       // adds entry number i
    std::function<size_t(World&)> size;
    std::function<int(World&, bool)> entry;      // number of the oldest (false) or newest (true) entry kept
  };
  const Case cases[] = {
      {"sound plays", eng::Audio::kLogCapacity,
       [](World& w, int i) {
         eng::AudioPlay p;
         p.clip = std::to_string(i);
         w.GetService<eng::Audio>().Record(p);
       },
       [](World& w) { return w.GetService<eng::Audio>().plays().size(); },
       [](World& w, bool newest) {
         const auto& plays = w.GetService<eng::Audio>().plays();
         return std::stoi(newest ? plays.back().clip : plays.front().clip);
       }},
      {"vibrator calls", eng::Vibration::kRecordCapacity,
       [](World& w, int i) { w.GetService<eng::Vibration>().Vibrate(static_cast<int64_t>(i) + 1); },
       [](World& w) { return w.GetService<eng::Vibration>().calls().size(); },
       [](World& w, bool newest) {
         const auto& calls = w.GetService<eng::Vibration>().calls();
         return static_cast<int>((newest ? calls.back() : calls.front()).timings.at(0)) - 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w{World::Options::InMemory()};
    ASSERT_GT(c.capacity, 0u);
    const int added = static_cast<int>(c.capacity) + 25;
    for (int i = 0; i < added; ++i) c.add(w, i);
    EXPECT_EQ(c.size(w), c.capacity);
    EXPECT_EQ(c.entry(w, false), added - static_cast<int>(c.capacity));
    EXPECT_EQ(c.entry(w, true), added - 1);
  }
}
