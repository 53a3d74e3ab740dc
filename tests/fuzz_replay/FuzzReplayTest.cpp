// Replays every fuzz target's seed corpus and every input that ever made a
// target fail, in the ordinary (sanitized) test build: a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Gathers the files kept for a fuzz target from its corpus and regressions folders, and the test
// feeds the bytes of each to that target's run function, which must return 0. Each registered
// target becomes a test case of its own, named after it.
std::vector<fs::path> InputsOf(const std::string& name) {
  std::vector<fs::path> out;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(DINO_FUZZ_DIR) / kind / name;
    // With an error code, a folder that does not exist gives an empty range instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().filename() != ".gitkeep") out.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the replay order steady.
  std::sort(out.begin(), out.end());
  return out;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EveryKeptInputReadsWithoutFault) {
  const fuzz::Target& target = GetParam();
  const std::vector<fs::path> inputs = InputsOf(target.name);
  // Otherwise a wrong path would pass with nothing replayed.
  EXPECT_FALSE(inputs.empty()) << "no seed inputs for " << target.name;
  for (const fs::path& p : inputs) {
    SCOPED_TRACE(p.string());
    std::ifstream in(p, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::AllTargets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
