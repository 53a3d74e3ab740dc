// Where the game's content data lives (content/data in the source tree).
// Pure standard library: no engine dependency.
#pragma once

#include <cstdlib>
#include <string>

namespace content {

// The content data folder: the environment variable DINO_CONTENT_DIR when it is
// set and not empty, else DINO_SOURCE_DIR "/content/data" (CMake defines
// DINO_SOURCE_DIR for every target), else "content/data" relative to the
// working directory. No trailing slash.
inline std::string ContentDir() {
  if (const char* env = std::getenv("DINO_CONTENT_DIR"); env != nullptr && *env != '\0') {
    std::string dir = env;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
#ifdef DINO_SOURCE_DIR
  return std::string(DINO_SOURCE_DIR) + "/content/data";
#else
  return "content/data";
#endif
}

// A path inside the content data folder ("levels/BLevel1.json").
inline std::string ContentPath(const std::string& relative) { return ContentDir() + "/" + relative; }

}  // namespace content
