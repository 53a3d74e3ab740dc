#include "app/ContentLocation.h"

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Resources.h"

// The installed content's place relative to the installed program, set at
// configure time from the install directories, so an installed tree can move.
#ifndef DINO_CONTENT_FROM_BIN
#define DINO_CONTENT_FROM_BIN "../share/dinoherd/data"
#endif

namespace app {

namespace fs = std::filesystem;

const std::vector<std::string>& RequiredContent() {
  static const std::vector<std::string> entries{"dinosaurs.json", "runner.json",  "fonts.json", "skyboxes.json",
                                                "sdk-defaults.json", "textkeys.txt", "levels",     "ui",
                                                "Xml",               "Sounds"};
  return entries;
}

namespace {
// The first missing entry, or empty when the folder is complete.
std::string Missing(const fs::path& dir) {
  // With an error_code, a path that can't be examined counts as missing instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "the folder itself";
  for (const std::string& e : RequiredContent())
    if (!fs::exists(dir / e, ec)) return e;
  return "";
}
}  // namespace

ContentLocation FindContent() {
  ContentLocation c;
  if (const char* env = std::getenv("DINO_CONTENT_DIR"); env && *env) {
    fs::path dir = env;
    c.tried.push_back(dir.string());
    if (const std::string gone = Missing(dir); !gone.empty()) {
      c.problem = "the content folder " + dir.string() + " (DINO_CONTENT_DIR) is incomplete: " + gone + " is missing";
      return c;
    }
    c.dir = dir.lexically_normal().string();
    while (c.dir.size() > 1 && c.dir.back() == '/') c.dir.pop_back();
    return c;
  }
  std::vector<fs::path> candidates;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    candidates.push_back(exe.parent_path() / "data");
    candidates.push_back(exe.parent_path() / DINO_CONTENT_FROM_BIN);
  }
  // Only a program in its build folder knows the source tree.
  if (const std::string tree = eng::Resources::BuildTreeContentFolder(); !tree.empty()) candidates.push_back(tree);
  std::string firstGone;
  for (const fs::path& dir : candidates) {
    c.tried.push_back(dir.string());
    const std::string gone = Missing(dir);
    if (gone.empty()) {
      c.dir = dir.lexically_normal().string();
      return c;
    }
    if (firstGone.empty() && gone != "the folder itself") firstGone = dir.string() + " lacks " + gone;
  }
  c.problem = "no complete content folder found (looked in";
  for (size_t i = 0; i < c.tried.size(); ++i) c.problem += (i ? ", " : " ") + c.tried[i];
  c.problem += ")";
  if (!firstGone.empty()) c.problem += "; " + firstGone;
  c.problem += "; set DINO_CONTENT_DIR to the game's content/data folder";
  return c;
}

}  // namespace app
