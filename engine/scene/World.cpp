#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
World* g_current = nullptr;

std::string MakeTempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "dinoherd-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return fs::temp_directory_path().string();
  return std::string(buf.data());
}

// Maps originals to copies while a tree is copied, so handles re-point. The
// marks sit in the original objects (no look-up table), a component counting
// as inside when its object is: each copy has its own number, so marks left
// by earlier copies never count, and the originals' lives and components are
// only read for the handles that point at them.
class TreeRemap : public detail::CloneRemap {
 public:
  TreeRemap() : mark_(++lastMark_) {}
  bool Inside(Life* original) const override { return ObjectInside(original) != nullptr; }
  Life* Find(Life* original) const override {
    const Node* n = ObjectInside(original);
    Node* copy = n ? n->cloneSlot().copy : nullptr;
    if (!copy) return nullptr;
    if (original->isNode) return copy->life();
    // The same place among the components that were copied (destroyed ones are not).
    Component* comp = static_cast<Component*>(original->self);
    if (comp->state().destroyed) return nullptr;
    size_t index = 0;
    for (auto& e : n->entries()) {
      if (e.comp.get() == comp) {
        auto& made = copy->entries();
        return index < made.size() ? made[index].comp->life() : nullptr;
      }
      if (!e.comp->state().destroyed) ++index;
    }
    return nullptr;
  }
  void Defer(void* handle, Life* original, Fixup fix) override { fixups_.push_back({handle, original, fix}); }
  // Marks an original object as inside the copied tree, with its copy.
  void Map(const Node& from, Node* to) { from.cloneSlot() = {mark_, to}; }
  void RunFixups() {
    for (size_t i = 0; i < fixups_.size(); ++i) {
      const Pending p = fixups_[i];
      p.fix(p.handle, Find(p.original));
      Life::Release(p.original);
    }
    fixups_.clear();
  }

 private:
  struct Pending {
    void* handle;
    Life* original;
    Fixup fix;
  };
  // The object of the tree being copied a live original belongs to (itself,
  // or a component's object), or null.
  const Node* ObjectInside(Life* original) const {
    if (!original->alive || !original->self) return nullptr;
    const Node* n = original->isNode ? static_cast<const Node*>(original->self)
                                     : static_cast<Component*>(original->self)->node();
    return n && n->cloneSlot().mark == mark_ ? n : nullptr;
  }

  inline static uint32_t lastMark_ = 0;
  uint32_t mark_;
  std::vector<Pending> fixups_;
};

}  // namespace

World& World::Current() {
  if (!g_current) {
    Log::Error("no world is running");
    std::abort();
  }
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

World::World() : World(Options{}) {}

World::World(Options o) {
  life_ = Life::Make(this, false);
  previous_ = g_current;
  g_current = this;
  if (o.dataFolder.empty()) {
    dataFolder_ = MakeTempFolder();
    ownsDataFolder_ = true;
  } else {
    dataFolder_ = o.dataFolder;
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
  }
  if (o.logToFile) Log::SetFile((fs::path(dataFolder_) / "log.txt").string());
  clock_ = o.clock ? std::move(o.clock) : std::make_unique<ManualClock>();
  clockStart_ = clock_->RealSeconds();
  prefs_ = std::make_unique<PrefsStore>(o.inMemoryPrefs ? std::string()
                                                         : (fs::path(dataFolder_) / "prefs.db").string());
  Random::InitState(o.seed);
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

World::~World() {
  // Objects first (their destroy callbacks may still use modules), then modules.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  pendingStart_.clear();
  destroyNodes_.clear();
  destroyComps_.clear();
  for (size_t i = serviceOrder_.size(); i-- > 0;) {
    // Gone from the quick table before its destructor runs, as from the map.
    if (i < serviceIdOrder_.size()) serviceById_[serviceIdOrder_[i]] = nullptr;
    services_.erase(serviceOrder_[i]);
  }
  prefs_->Flush();
  prefs_.reset();
  life_->alive = false;
  Life::Release(life_);
  if (g_current == this) g_current = previous_;
  Log::SetFile("");
  if (ownsDataFolder_) {
    std::error_code ec;
    fs::remove_all(dataFolder_, ec);
  }
}

// ---------------------------------------------------------------- objects

Node* World::CreateNode(std::string name, Node* parent) {
  if (parent) {
    Node* n = parent->CreateChild(std::move(name));
    return n;
  }
  auto n = std::make_unique<Node>(std::move(name));
  Node* raw = n.get();
  raw->world_ = this;
  raw->sceneIndex_ = activeScene_;
  roots_.push_back(std::move(n));
  return raw;
}

void World::AddRoot(std::unique_ptr<Node> n, int index) {
  Node::NoteHierarchyChange();
  n->parent_ = nullptr;
  Node::NoteActiveChange();
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(std::move(n));
  else
    roots_.insert(roots_.begin() + index, std::move(n));
}

std::unique_ptr<Node> World::TakeRoot(Node* n) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == n) {
      auto out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  return nullptr;
}

// Marks the originals as it goes, each with its copy.
std::unique_ptr<Node> World::CopyNodes(const Node& src, detail::CloneRemap& remapBase) {
  auto& remap = static_cast<TreeRemap&>(remapBase);
  std::unique_ptr<Node> n(new Node(Node::ShapeOf{src}));
  n->children_.reserve(src.children_.size());
  n->components_.reserve(src.components_.size());
  remap.Map(src, n.get());
  for (auto& k : src.children_) {
    auto child = CopyNodes(*k, remap);
    child->parent_ = n.get();
    n->children_.push_back(std::move(child));
  }
  return n;
}

void World::CopyComponents(const Node& src, Node& dst, detail::CloneRemap& remap) {
  for (auto& e : src.components_) {
    if (e.comp->state_.destroyed) continue;
    std::unique_ptr<Component> copy = e.clone(*e.comp);
    copy->node_ = &dst;
    copy->typeId_ = e.comp->typeId_;
    Component* raw = copy.get();
    dst.components_.push_back(Node::Entry{std::move(copy), e.clone, e.type});
    dst.NoteAttached(raw);
    detail::NoteIfHearsHover(raw, raw->typeId_);
  }
  for (size_t i = 0; i < src.children_.size(); ++i)
    CopyComponents(*src.children_[i], *dst.children_[i], remap);
}

Node* World::Instantiate(const Node* original, Node* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

Node* World::Instantiate(const Node* original, const Vec3& position, const Quat& rotation,
                         Node* parent) {
  return InstantiateImpl(original, parent, &position, &rotation);
}

Node* World::Instantiate(const std::string& path, Node* parent) {
  Node* original = Resources::Load(path);
  return original ? Instantiate(original, parent) : nullptr;
}

Node* World::InstantiateImpl(const Node* original, Node* parent, const Vec3* pos, const Quat* rot) {
  if (!original) {
    Log::Warning("Instantiate of a missing object");
    return nullptr;
  }
  TreeRemap remap;
  std::unique_ptr<Node> copy = CopyNodes(*original, remap);
  {
    detail::CloneRemap* saved = detail::ActiveCloneRemap();
    detail::ActiveCloneRemap() = &remap;
    CopyComponents(*original, *copy, remap);
    detail::ActiveCloneRemap() = saved;
  }
  remap.RunFixups();

  Node* raw = copy.get();
  Node::NoteHierarchyChange();  // copied components (and caches in them) sit under a new parent
  raw->SetWorldRecursive(this, false);
  if (parent && !parent->destroyed_) {
    raw->parent_ = parent;
    Node::NoteActiveChange();
    parent->children_.push_back(std::move(copy));
    if (parent->prototype_) raw->SetWorldRecursive(parent->world_, true);
  } else {
    raw->sceneIndex_ = activeScene_;
    roots_.push_back(std::move(copy));
  }
  raw->MarkMoved();  // a new subtree in the scene: pose and layout caches look again
  if (pos) raw->SetPosition(*pos);
  if (rot) raw->SetRotation(*rot);
  if (raw->prototype_) return raw;

  BeginBatch();
  if (raw->activeInHierarchy()) BatchActive(*raw, batches_[batchDepth_ - 1]);
  EndBatch();
  return raw;
}

void World::BatchActive(const Node& n, std::vector<Component*>& batch) {
  for (auto& e : n.components_) batch.push_back(e.comp.get());
  for (auto& k : n.children_)
    if (k->activeSelf_) BatchActive(*k, batch);
}

// ---------------------------------------------------------------- lifecycle

int World::WakeOrderOf(const Component* c) const {
  if (const uint32_t id = c->typeId())
    return id < wakeOrderById_.size() ? wakeOrderById_[id] : 0;
  auto it = wakeOrder_.find(std::type_index(typeid(*c)));
  return it == wakeOrder_.end() ? 0 : it->second;
}

void World::BeginBatch() {
  if (batchDepth_ == batches_.size()) batches_.emplace_back();
  ++batchDepth_;
}

void World::EndBatch() {
  std::vector<Component*>& open = batches_[--batchDepth_];
  if (batchDepth_ > 0) {
    // A batch inside a batch (a template placed while a scene is built) wakes
    // with the outer one.
    auto& outer = batches_[batchDepth_ - 1];
    outer.insert(outer.end(), open.begin(), open.end());
    open.clear();
    return;
  }
  if (wakeDepth_ == wakeScratch_.size()) wakeScratch_.push_back(std::make_unique<WakeScratch>());
  WakeScratch& s = *wakeScratch_[wakeDepth_++];
  // Emptied (and the depth given back) even when a callback throws.
  struct Done {
    WakeScratch& s;
    size_t& depth;
    ~Done() {
      s.handles.clear();
      s.keyed.clear();
      s.list.clear();
      --depth;
    }
  } done{s, wakeDepth_};
  s.list.swap(open);  // the open list takes the scratch's empty room
  std::vector<Component*>& list = s.list;
  // Each order read once; most batches are in order already (one type's
  // components, or every order 0) and need no sort at all.
  auto& keyed = s.keyed;
  for (Component* c : list) keyed.emplace_back(WakeOrderOf(c), c);
  auto byOrder = [](const std::pair<int, Component*>& a, const std::pair<int, Component*>& b) {
    return a.first < b.first;
  };
  if (!std::is_sorted(keyed.begin(), keyed.end(), byOrder)) {
    std::stable_sort(keyed.begin(), keyed.end(), byOrder);
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
  }
  auto& handles = s.handles;
  for (Component* c : list) handles.emplace_back(c);
  for (auto& h : handles)
    if (Component* c = h.get()) Activate(c);
}

void World::OnComponentAttached(Component* c) {
  if (!c->node_->activeInHierarchy()) return;
  if (batchDepth_ > 0) {
    batches_[batchDepth_ - 1].push_back(c);
    return;
  }
  Activate(c);
}

void World::Wake(Component* c) {
  c->state_.awoken = true;
  c->Awake();
}

void World::Activate(Component* c) {
  if (c->state_.destroyed || !c->node_ || !c->node_->activeInHierarchy()) return;
  if (!c->state_.awoken) {
    Handle<Component> h(c);
    Wake(c);
    if (!h) return;
  }
  // Awake may have deactivated the object or disabled the component.
  if (!c->enabled_ || c->state_.enabledCalled || !c->node_->activeInHierarchy()) return;
  c->state_.enabledCalled = true;
  const uint8_t calls = detail::FrameCalls(c->typeId_);
  auto list = [c](std::vector<Component*>& l) {
    l.push_back(c);
    return static_cast<int>(l.size()) - 1;
  };
  c->state_.updateSlot = (calls & detail::kCallsUpdate) ? list(updaters_) : -1;
  c->state_.lateSlot = (calls & detail::kCallsLateUpdate) ? list(lateUpdaters_) : -1;
  c->state_.fixedSlot = (calls & detail::kCallsFixedUpdate) ? list(fixedUpdaters_) : -1;
  if (!c->state_.started) pendingStart_.emplace_back(c);
  c->OnEnable();
}

void World::Deactivate(Component* c) {
  if (!c->state_.enabledCalled) return;
  c->state_.enabledCalled = false;
  auto unlist = [this](std::vector<Component*>& l, int& slot) {
    if (slot < 0) return;
    l[static_cast<size_t>(slot)] = nullptr;
    updaterHoles_ = true;
    slot = -1;
  };
  unlist(updaters_, c->state_.updateSlot);
  unlist(lateUpdaters_, c->state_.lateSlot);
  unlist(fixedUpdaters_, c->state_.fixedSlot);
  c->OnDisable();
}

void World::Destroy(Node* node, double delaySeconds) {
  if (!node || node->destroyed_) return;
  if (node->prototype_) {
    Log::Warning(Str("Destroy of a template original refused: ", node->name_));
    return;
  }
  if (delaySeconds > 0.0) {
    Handle<Node> h(node);
    scheduler_.After(life_, delaySeconds, [this, h] {
      if (Node* n = h.get()) Destroy(n);
    });
    return;
  }
  node->destroyed_ = true;
  destroyNodes_.emplace_back(node);
}

void World::Destroy(Component* comp) {
  if (!comp || comp->state_.destroyed) return;
  destroyComps_.emplace_back(comp);
}

void World::DestroyTree(Node* n) {
  // Disable and destroy components children first would hide the parent's
  // OnDestroy from its children; parents go first, like the scene's order.
  std::vector<Component*> comps;
  for (auto& e : n->components_) comps.push_back(e.comp.get());
  for (Component* c : comps) Deactivate(c);
  for (Component* c : comps) {
    if (c->state_.awoken && !c->state_.destroyed) {
      c->state_.destroyed = true;
      c->OnDestroy();
    }
    c->state_.destroyed = true;
    c->life_->alive = false;
  }
  for (size_t i = 0; i < n->children_.size(); ++i) DestroyTree(n->children_[i].get());
  n->destroyed_ = true;
  n->life_->alive = false;
}

void World::DestroyImmediate(Node* node) {
  if (!node) return;
  Handle<Node> h(node);
  DestroyTree(node);
  if (!h.get() && node->life_->alive) return;
  // Unlink from the owner; the unique_ptr frees the tree.
  if (Node* p = node->parent_) {
    auto& list = p->children_;
    auto it = std::find_if(list.begin(), list.end(), [node](auto& q) { return q.get() == node; });
    if (it != list.end()) list.erase(it);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& q) { return q.get() == node; });
    if (it != roots_.end()) roots_.erase(it);
  }
}

void World::KeepAlive(Node* node) {
  if (!node) return;
  Node* r = node->root();
  if (r != node) Log::Warning(Str("KeepAlive on a child object ", node->name_, ": its root is kept"));
  r->keepAlive_ = true;
}

Node* World::FindNode(std::string_view name) const {
  const Node* found = nullptr;
  for (auto& r : roots_) {
    if (r->Walk([&](const Node& n) {
          if (n.name() == name && n.activeInHierarchy()) {
            found = &n;
            return true;
          }
          return false;
        }))
      break;
  }
  return const_cast<Node*>(found);
}

void World::ProcessDestroyQueue() {
  // Destroying may queue more destroys: loop until quiet.
  while (!destroyNodes_.empty() || !destroyComps_.empty()) {
    auto comps = std::move(destroyComps_);
    destroyComps_.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) c->node_->RemoveComponent(c, true);
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& h : nodes)
      if (Node* n = h.get()) DestroyImmediate(n);
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneFn build) {
  scenes_[buildIndex] = SceneDef{std::move(name), std::move(build)};
}

void World::LoadScene(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    Log::Error(Str("no scene with build index ", buildIndex));
    return;
  }
  pendingScene_ = buildIndex;
}

void World::LoadSceneNow(int buildIndex) { ApplySceneLoad(buildIndex); }

std::string World::activeSceneName() const {
  auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? std::string() : it->second.name;
}

void World::ApplySceneLoad(int index) {
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    Log::Error(Str("no scene with build index ", index));
    return;
  }
  std::vector<Node*> doomed;
  for (auto& r : roots_)
    if (!r->keepAlive_) doomed.push_back(r.get());
  for (Node* n : doomed) DestroyImmediate(n);
  ProcessDestroyQueue();
  activeScene_ = index;
  BeginBatch();
  it->second.build(*this);
  // Objects the builder made with CreateNode and AddComponent wake now, in
  // per-type order, together with the templates it placed.
  EndBatch();
  onSceneLoaded.Raise(index);
}

// ---------------------------------------------------------------- frame

int World::AddSystem(Phase phase, SystemFn fn) {
  int id = ++nextSystemId_;
  systems_[static_cast<size_t>(phase)].push_back({id, std::move(fn)});
  return id;
}

void World::RemoveSystem(int id) {
  for (auto& list : systems_)
    std::erase_if(list, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(Phase p) {
  auto& list = systems_[static_cast<size_t>(p)];
  for (size_t i = 0; i < list.size(); ++i) {
    SystemFn fn = list[i].fn;
    fn();
  }
}

void World::Step(double realSeconds) {
  World* saved = g_current;
  g_current = this;

  // Time for this frame. Long stalls are cut to a third of a second of game
  // time, so one frame never jumps the game far ahead.
  ++time_.frameCount;
  clock_->OnFrame(realSeconds);
  time_.realtimeSinceStartup = clock_->RealSeconds() - clockStart_;
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  time_.unscaledTime += realSeconds;
  const double capped = std::min(realSeconds, 1.0 / 3.0);
  time_.deltaTime = static_cast<float>(capped * time_.timeScale);
  time_.time += static_cast<double>(time_.deltaTime);

  // 1. input
  input_.Sample();
  RunSystems(Phase::Input);

  // 2. fixed steps
  fixedAccumulator_ += static_cast<double>(time_.deltaTime);
  const double fixedDt = time_.fixedDeltaTime;
  int guard = 0;
  while (fixedAccumulator_ >= fixedDt - 1e-9 && guard++ < 20) {
    fixedAccumulator_ -= fixedDt;
    time_.fixedTime += fixedDt;
    time_.inFixedStep = true;
    const float savedDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i)
      if (Component* c = fixedUpdaters_[i]; c && c->state_.started) c->FixedUpdate();
    RunSystems(Phase::FixedStep);
    time_.deltaTime = savedDelta;
    time_.inFixedStep = false;
  }

  // 3. Start, then Update
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->state_.started || !c->isActiveAndEnabled()) continue;
    c->state_.started = true;
    c->Start();
  }
  pendingStart_.clear();
  for (size_t i = 0; i < updaters_.size(); ++i)
    if (Component* c = updaters_[i]; c && c->state_.started) c->Update();

  // 4. timed calls and routines
  scheduler_.RunTimers();

  // 5. tweens, animators
  RunSystems(Phase::Tweens);
  RunSystems(Phase::Animation);

  // 6. LateUpdate
  for (size_t i = 0; i < lateUpdaters_.size(); ++i)
    if (Component* c = lateUpdaters_[i]; c && c->state_.started) c->LateUpdate();

  // 7. drawing, then end-of-frame waits
  RunSystems(Phase::Draw);
  scheduler_.RunEndOfFrame();
  RunSystems(Phase::EndOfFrame);

  // 8. removal of what was destroyed this frame, then a requested scene load
  ProcessDestroyQueue();
  if (updaterHoles_) {
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->state_.updateSlot = static_cast<int>(i);
    std::erase(lateUpdaters_, nullptr);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->state_.lateSlot = static_cast<int>(i);
    std::erase(fixedUpdaters_, nullptr);
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) fixedUpdaters_[i]->state_.fixedSlot = static_cast<int>(i);
    updaterHoles_ = false;
  }
  if (pendingScene_ >= 0) {
    const int idx = pendingScene_;
    pendingScene_ = -1;
    ApplySceneLoad(idx);
  }
  g_current = saved ? saved : this;
}

void World::RunFrames(int frames, double realSeconds) {
  for (int i = 0; i < frames && !app_.quitRequested; ++i) Step(realSeconds);
}

namespace {
// Frames of 1/60 s in a span, counted in 64 bits: a run of a year is more
// frames than an int holds. Not a number or not positive: none.
int64_t FramesIn(double seconds) {
  const double frames = std::floor(seconds * 60.0 + 0.5);
  if (!(frames > 0.0)) return 0;
  return frames >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(frames);
}
}  // namespace

void World::RunSeconds(double seconds) {
  const int64_t frames = FramesIn(seconds);
  for (int64_t i = 0; i < frames && !app_.quitRequested; ++i) Step();
}

bool World::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
  const int64_t frames = FramesIn(maxSeconds);
  for (int64_t i = 0; i < frames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

void World::Post(std::function<void()> fn, double delaySeconds, bool realTime) {
  scheduler_.After(life_, delaySeconds, std::move(fn), realTime);
}

// ---------------------------------------------------------------- application

void World::Broadcast(const std::function<void(Component&)>& fn) {
  std::vector<Handle<Component>> all;
  for (auto& r : roots_)
    r->Walk([&](const Node& n) {
      if (!n.activeInHierarchy()) return false;
      for (auto& e : n.entries())
        if (e.comp->enabled() && e.comp->state().awoken) all.emplace_back(e.comp.get());
      return false;
    });
  for (auto& h : all)
    if (Component* c = h.get()) fn(*c);
}

void World::Quit() {
  if (app_.quitRequested) return;
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  app_.quitRequested = true;
  prefs_->Flush();
}

void World::SetPaused(bool paused) {
  if (app_.paused == paused) return;
  app_.paused = paused;
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
  if (paused) prefs_->Flush();
}

void World::SetFocused(bool focused) {
  if (app_.focused == focused) return;
  app_.focused = focused;
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SetScreenSize(int width, int height) {
  app_.screenWidth = std::max(0, width);
  app_.screenHeight = std::max(0, height);
}

// ---------------------------------------------------------------- layers

void World::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& World::LayerName(int layer) const {
  static const std::string none;
  return layer < 0 || layer > 31 ? none : layerNames_[static_cast<size_t>(layer)];
}

int World::NameToLayer(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
