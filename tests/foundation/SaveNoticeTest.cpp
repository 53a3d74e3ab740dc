// The notice on screen while progress is not being saved: it comes with a
// flush that another program's lock refuses, in the device's language, and
// goes once a save lands.
#include <sqlite3.h>

#include "ShellTest.h"
#include "engine/ui/ImmediateGui.h"
#include "foundation/SaveNotice.h"

using namespace eng;

namespace {

// The labels of the last frame that carry the text.
int LabelsWith(World& w, const std::string& text) {
  int n = 0;
  for (const auto& l : w.GetService<ImmediateGui>().labels()) {
    if (l.text != text) continue;
    ++n;
    EXPECT_GE(l.rect.x, 0.0f);
    EXPECT_GE(l.rect.y, 0.0f);
    EXPECT_LE(l.rect.y + l.rect.height, static_cast<float>(w.app().screenHeight)) << "on the screen";
  }
  return n;
}

}  // namespace

TEST_F(ShellTest, ANoticeShowsWhileALockKeepsProgressFromTheDiskAndGoesWhenASaveLands) {
  beforeBoot = [](World& w) { w.app().language = SystemLanguage::Japanese; };
  World& w = LaunchToGame();
  SaveNotice& notice = w.GetService<SaveNotice>();
  const std::string japanese = "進行状況を保存できません";
  w.Step();
  EXPECT_EQ(notice.shown(), "");
  EXPECT_EQ(LabelsWith(w, japanese), 0);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(w.prefs().path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  w.prefs().SetInt("notice-probe", 1);
  w.SetPaused(true);  // the flush of a pause, refused
  w.SetPaused(false);
  w.Step();
  EXPECT_EQ(notice.shown(), japanese);
  EXPECT_EQ(LabelsWith(w, japanese), 1);
  w.RunFrames(30);
  EXPECT_EQ(LabelsWith(w, japanese), 1) << "it stays while saving fails";

  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  w.SetPaused(true);
  w.SetPaused(false);
  w.Step();
  EXPECT_EQ(notice.shown(), "");
  EXPECT_EQ(LabelsWith(w, japanese), 0);
}
