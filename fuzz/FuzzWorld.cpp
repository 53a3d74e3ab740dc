#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace fuzz {

eng::World& QuietWorld() {
  static std::unique_ptr<eng::World> world = [] {
    eng::World::Options o = eng::World::Options::InMemory();
    o.logToFile = false;
    auto w = std::make_unique<eng::World>(std::move(o));
    eng::Log::SetThreshold(eng::LogLevel::Error);
    return w;
  }();
  return *world;
}

void ForgetKey(const std::string& key) {
  eng::PrefsStore& store = QuietWorld().prefs();
  store.DeleteKey(key);
  store.DeleteKey(key + ".broken");
  for (int i = 2; store.HasKey(key + ".broken" + std::to_string(i)); ++i) store.DeleteKey(key + ".broken" + std::to_string(i));
  store.Flush();  // in memory: only clears the pending set
}

std::string ScratchFolder() {
  namespace fs = std::filesystem;
  // Memory-backed when the machine has it: the store syncs every flush to disk.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path dir = base / ("dino-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  // Removed when the fuzzer exits.
  static struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code e;
      fs::remove_all(dir, e);
    }
  } cleanup{dir};
  return dir.string();
}

}  // namespace fuzz
