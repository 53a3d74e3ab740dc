#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
struct Registry {
  std::map<std::string, Resources::TemplateFn> fns;
  std::map<std::string, std::unique_ptr<Node>> originals;
  std::string dataFolder;
};
Registry& R() {
  static Registry r;
  return r;
}
std::string DefaultDataFolder() {
  if (const char* env = std::getenv("DINO_CONTENT_DIR"); env && *env) {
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
}  // namespace

void Resources::Register(const std::string& path, TemplateFn fn) {
  R().fns[path] = std::move(fn);
  R().originals.erase(path);
}

bool Resources::Has(const std::string& path) { return R().fns.count(path) > 0; }

Node* Resources::Load(const std::string& path) {
  Registry& r = R();
  if (auto it = r.originals.find(path); it != r.originals.end()) return it->second.get();
  auto fn = r.fns.find(path);
  if (fn == r.fns.end()) {
    Log::Warning(Str("no template at resource path \"", path, "\""));
    return nullptr;
  }
  // The original's name is the last part of its path, as instances show it.
  const size_t slash = path.rfind('/');
  auto root = std::make_unique<Node>(slash == std::string::npos ? path : path.substr(slash + 1));
  root->prototype_ = true;
  fn->second(*root);
  Node* raw = root.get();
  r.originals[path] = std::move(root);
  return raw;
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : R().fns) out.push_back(k);
  return out;
}

void Resources::UnloadUnused() { R().originals.clear(); }

void Resources::Clear() {
  R().originals.clear();
  R().fns.clear();
}

void Resources::SetDataFolder(const std::string& dir) { R().dataFolder = dir; }

const std::string& Resources::DataFolder() {
  if (R().dataFolder.empty()) R().dataFolder = DefaultDataFolder();
  return R().dataFolder;
}

std::string Resources::FindFile(const std::string& path) {
  if (path.find("..") != std::string::npos) return {};
  const fs::path base = fs::path(DataFolder()) / path;
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base.string();
  for (const char* ext : {".xml", ".txt", ".json", ".bytes"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::string file = FindFile(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace eng
