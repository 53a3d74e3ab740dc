// Replays every fuzz target's seed corpus and every input that ever made a
// target fail, in the ordinary (sanitized) test build: a fixed fault stays fixed.
// Each input runs in a child process, so a trap or a sanitizer report names
// its input and the other inputs still run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DINO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(DINO_ASAN)
#define DINO_LEAK_CHECK 1
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::string& name) {
  std::vector<fs::path> out;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(DINO_FUZZ_DIR) / kind / name;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().filename() != ".gitkeep") out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// How one input's replay ended: the child's wait status and what it wrote to stderr.
struct Replay {
  int status = 0;
  std::string errors;
};

Replay RunInChild(const fuzz::Target& target, const std::string& bytes) {
  std::FILE* err = std::tmpfile();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(err), STDERR_FILENO);
    target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
#if defined(DINO_LEAK_CHECK)
    if (__lsan_do_recoverable_leak_check() != 0) _exit(3);
#endif
    _exit(0);
  }
  Replay r;
  waitpid(pid, &r.status, 0);
  std::rewind(err);
  for (int c; (c = std::fgetc(err)) != EOF;) r.errors.push_back(static_cast<char>(c));
  std::fclose(err);
  return r;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EveryKeptInputReadsWithoutFault) {
  const fuzz::Target& target = GetParam();
  const std::vector<fs::path> inputs = InputsOf(target.name);
  EXPECT_FALSE(inputs.empty()) << "no seed inputs for " << target.name;
  for (const fs::path& p : inputs) {
    SCOPED_TRACE(p.string());
    std::ifstream in(p, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Replay r = RunInChild(target, bytes);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
        << (WIFSIGNALED(r.status) ? "stopped by signal " + std::to_string(WTERMSIG(r.status))
                                  : "exit status " + std::to_string(WEXITSTATUS(r.status)))
        << "\n" << r.errors;
    for (const char* report : {"runtime error:", "Sanitizer"})
      EXPECT_EQ(r.errors.find(report), std::string::npos) << r.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::AllTargets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
