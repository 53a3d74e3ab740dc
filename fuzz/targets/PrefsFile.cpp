// The preferences file: whatever bytes lie in prefs.db, opening it keeps them
// (moved aside when they are not our store) and leaves a working store.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Prefs.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

namespace fuzz {

int PrefsFile(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  QuietWorld();
  static const std::string folder = ScratchFolder();
  const std::string path = folder + "/prefs.db";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bool flushed = false;
  {
    eng::PrefsStore store(path);
    store.GetInt("Level");
    store.GetString("TextShowLevelCount");
    store.GetFloat("rate");
    store.SetInt("Level", 3);
    store.SetString("nameplayer", "fuzz");
    flushed = store.Flush();
  }
  if (flushed) {
    // A flush that reported success is what the next launch reads.
    eng::PrefsStore again(path);
    if (again.GetInt("Level", -1) != 3 || again.GetString("nameplayer") != "fuzz") __builtin_trap();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
  return 0;
}

}  // namespace fuzz
