#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// A built original and the liveness token of every object and component in it,
// each with its count just after the build: what the tree's own handles hold.
// A count above that is a handle from outside (a pool's prefab, a live
// component's template), which keeps the original built.
struct Original {
  std::unique_ptr<Node> root;
  std::vector<std::pair<Life*, uint32_t>> lives;  // held here, so they outlive the tree

  Original() = default;
  Original(const Original&) = delete;
  Original& operator=(const Original&) = delete;
  ~Original() {
    root.reset();
    for (auto& [life, count] : lives) Life::Release(life);
  }
};

// Appends the tokens of the tree's objects and components, parents first.
void CollectLives(const Node& root, std::vector<Life*>& out) {
  root.Walk([&](const Node& n) {
    out.push_back(n.life());
    for (const auto& e : n.entries()) out.push_back(e.comp->life());
    return false;
  });
}

// True when no handle from outside points into the original and its tree is
// the one that was built (anything else keeps it, to be safe).
bool Unreferenced(const Original& o) {
  std::vector<Life*> now;
  CollectLives(*o.root, now);
  if (now.size() != o.lives.size()) return false;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] != o.lives[i].first || now[i]->refs != o.lives[i].second) return false;
  return true;
}

struct Registry {
  std::map<std::string, Resources::TemplateFn> fns;
  std::map<std::string, Original> originals;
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
  if (std::string dir = Resources::BuildTreeContentFolder(); !dir.empty()) return dir;
  return "content/data";
}
}  // namespace

void Resources::Register(const std::string& path, TemplateFn fn) {
  R().fns[path] = std::move(fn);
  R().originals.erase(path);
}

bool Resources::Has(const std::string& path) { return R().fns.count(path) > 0; }

Node* Resources::Load(const std::string& path) {
  Registry& r = R();
  if (auto it = r.originals.find(path); it != r.originals.end()) return it->second.root.get();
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
  Original& o = r.originals[path];
  o.root = std::move(root);
  std::vector<Life*> lives;
  CollectLives(*raw, lives);
  o.lives.reserve(lives.size());
  for (Life* l : lives) {
    Life::Acquire(l);
    o.lives.emplace_back(l, l->refs);
  }
  return raw;
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : R().fns) out.push_back(k);
  return out;
}

int Resources::UnloadUnused() {
  auto& originals = R().originals;
  int dropped = 0;
  // An original may be held only by another one's handles (a level's key
  // model): go again while the last pass dropped something.
  for (bool again = true; again;) {
    again = false;
    for (auto it = originals.begin(); it != originals.end();) {
      if (Unreferenced(it->second)) {
        it = originals.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

bool Resources::IsBuilt(const std::string& path) { return R().originals.count(path) > 0; }

void Resources::Clear() {
  R().originals.clear();
  R().fns.clear();
}

void Resources::SetDataFolder(const std::string& dir) { R().dataFolder = dir; }

std::string Resources::BuildTreeContentFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::ifstream in(exe.parent_path() / kSourceTreeFile);
  std::string tree;
  if (!in || !std::getline(in, tree) || tree.empty()) return {};
  return (fs::path(tree) / "content" / "data").lexically_normal().string();
}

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
