// What the fuzzers found, each as the rule it broke.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A file that passes SQLite's quick check but whose rows are out of key order:
// replacing a key then left the old row to be read back on the next launch.
TEST(FuzzFindings, StoreWithRowsOutOfKeyOrderIsMovedAsideAndAFlushReadsBack) {
  const fs::path dir = fs::temp_directory_path() / "dino-prefs-order-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  fs::copy_file(fs::path(DINO_FUZZ_DIR) / "regressions/prefs_file/rows-out-of-key-order.db", file);
  {
    eng::PrefsStore store(file.string());
    EXPECT_FALSE(store.movedAside().empty());
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Flush());
  }
  eng::PrefsStore again(file.string());
  EXPECT_EQ(again.GetInt("Level", -1), 3);
  EXPECT_TRUE(again.movedAside().empty());
  fs::remove_all(dir);
}

}  // namespace
