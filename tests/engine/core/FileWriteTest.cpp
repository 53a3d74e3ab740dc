// Replacing a file whole: a refused write keeps the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileWrite.h"
#include "testkit/DiskFull.h"

namespace fs = std::filesystem;

namespace {
class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dino-write-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/state.json";
    std::ofstream(path) << "old contents";
    ::chmod(path.c_str(), 0640);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Read() const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t FilesInDir() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  }
  std::string dir, path;
};
}  // namespace

TEST_F(ReplaceFileTest, ANewFileReplacesTheOldOneAndKeepsItsMode) {
  std::string why;
  ASSERT_TRUE(eng::ReplaceFile(path, "new contents, longer than before", &why)) << why;
  EXPECT_EQ(Read(), "new contents, longer than before");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FilesInDir(), 1u) << "nothing left beside it";
}

TEST_F(ReplaceFileTest, AFullDiskKeepsTheOldFileWhole) {
  std::string why;
  {
    testkit::DiskFull full(8);  // bytes a file may grow to
    EXPECT_FALSE(eng::ReplaceFile(path, std::string(4096, 'x'), &why));
  }
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
  EXPECT_EQ(Read(), "old contents");
  EXPECT_EQ(FilesInDir(), 1u) << "the part-written file is removed";
}

TEST_F(ReplaceFileTest, AFolderThatIsGoneIsAFailureNotACrash) {
  std::string why;
  EXPECT_FALSE(eng::ReplaceFile(dir + "/gone/state.json", "x", &why));
  EXPECT_NE(why.find(dir + "/gone"), std::string::npos) << why;
}
