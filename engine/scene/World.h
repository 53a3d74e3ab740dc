// World: the running game: scenes and their objects, the frame loop, time,
// input, timed work, the preferences store and per-world services (tweens,
// physics, UI ...). One world is current at a time; engine facades such as
// Prefs and Random reach it through World::Current().
//
// The frame order is written down in Engine.h.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/scene/Node.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

// Per-world state of an engine module, created on first use (World::Service).
class Service {
 public:
  virtual ~Service() = default;
};

class World {
 public:
  struct Options {
    std::string dataFolder;          // empty: a fresh temporary folder
    bool inMemoryPrefs = false;      // no prefs file at all
    std::unique_ptr<Clock> clock;    // null: a ManualClock (headless, deterministic)
    uint64_t seed = 5489u;           // shared random generator
    bool logToFile = true;           // log.txt in the data folder

    // A world with its prefs in memory and a temporary data folder (tests).
    static Options InMemory() {
      Options o;
      o.inMemoryPrefs = true;
      return o;
    }
    // A world whose data folder (prefs.db, log.txt, SDK logs) is `dir`.
    static Options At(std::string dir) {
      Options o;
      o.dataFolder = std::move(dir);
      return o;
    }
  };

  explicit World(Options options);
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world (the most recently made one that still exists).
  static World& Current();
  static World* CurrentOrNull();

  // ---- objects ----
  // Creates an empty object under parent (nullptr: a root of the active scene).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Copies a template original or a live object under parent; components wake
  // before this returns, in per-type wake order.
  Node* Instantiate(const Node* original, Node* parent = nullptr);
  Node* Instantiate(const Node* original, const Vec3& position, const Quat& rotation,
                    Node* parent = nullptr);
  // Instantiates the template registered under a resource path; nullptr when none.
  Node* Instantiate(const std::string& path, Node* parent = nullptr);
  Node* Instantiate(const char* path, Node* parent = nullptr) { return Instantiate(std::string(path), parent); }
  // Copies a component's object and returns the copy's matching component.
  template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
  T* Instantiate(const T* comp, Node* parent = nullptr) {
    if (!comp) return nullptr;
    const Node* src = comp->node();
    Node* copy = Instantiate(src, parent);
    return copy ? MatchingComponent<T>(src, copy, comp) : nullptr;
  }
  // Destroys the object (and its children) at the end of this frame, or after
  // `delaySeconds` of game time.
  void Destroy(Node* node, double delaySeconds = 0.0);
  void Destroy(Component* comp);
  // Destroys at once (scene loads, tests and editor-style tools only).
  void DestroyImmediate(Node* node);
  // Marks a root object to survive scene loads.
  void KeepAlive(Node* node);

  // ---- finding ----
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // First component of type T on an active object, in scene order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // First active object with the name, in scene order.
  Node* FindNode(std::string_view name) const;

  // ---- scenes ----
  using SceneFn = std::function<void(World&)>;
  void RegisterScene(int buildIndex, std::string name, SceneFn build);
  // Loads a scene in single mode at the end of this frame: every root not
  // kept alive is destroyed, then the scene is built and woken.
  void LoadScene(int buildIndex);
  // Loads at once (start-up and tests).
  void LoadSceneNow(int buildIndex);
  int activeScene() const { return activeScene_; }
  std::string activeSceneName() const;
  Event<int> onSceneLoaded;

  // Wake order of a component type among objects that wake together
  // (lower first; default 0).
  template <class T>
  void SetWakeOrder(int order) {
    wakeOrder_[std::type_index(typeid(T))] = order;
    const uint32_t id = detail::TypeIdOf<T>();
    if (id >= wakeOrderById_.size()) wakeOrderById_.resize(id + 1, 0);
    wakeOrderById_[id] = order;
  }

  // ---- the frame ----
  // Runs one frame of `realSeconds` real time (headless: 1/60).
  void Step(double realSeconds = 1.0 / 60.0);
  void RunFrames(int frames, double realSeconds = 1.0 / 60.0);
  // Runs frames of 1/60 s until `seconds` of real frame time have passed.
  void RunSeconds(double seconds);
  // Runs frames until pred holds or maxSeconds pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds);
  // Runs fn on the main thread in the next timer phase (SDK callbacks use it).
  void Post(std::function<void()> fn, double delaySeconds = 0.0, bool realTime = true);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  PrefsStore& prefs() { return *prefs_; }
  AppInfo& app() { return app_; }
  Clock& clock() { return *clock_; }
  // The clock as a ManualClock, or nullptr when the world runs on the system clock.
  ManualClock* manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
  const std::string& dataFolder() const { return dataFolder_; }
  Life* life() const { return life_; }

  // ---- engine modules ----
  enum class Phase { Input, FixedStep, Tweens, Animation, Draw, EndOfFrame, Count };
  using SystemFn = std::function<void()>;
  // Adds a function run in a phase of every frame; returns an id for RemoveSystem.
  int AddSystem(Phase phase, SystemFn fn);
  void RemoveSystem(int id);
  // The world's instance of a module's state, made on first use as T(World&).
  template <class T>
  T& GetService() {
    const uint32_t id = detail::TypeIdOf<T>();
    if (id < serviceById_.size() && serviceById_[id]) return static_cast<T&>(*serviceById_[id]);
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto made = std::make_unique<T>(*this);
      T* raw = made.get();
      services_.emplace(key, std::move(made));
      serviceOrder_.push_back(key);
      NoteService(id, raw);
      return *raw;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindService() {
    const uint32_t id = detail::TypeIdOf<T>();
    if (id < serviceById_.size()) return static_cast<T*>(serviceById_[id]);
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- application ----
  // Quit: every component hears OnApplicationQuit, the store is flushed.
  void Quit();
  // Pause (the window lost focus, the app went to the background): the store flushes.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void SetScreenSize(int width, int height);

  // ---- layers (0..31) ----
  void SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  // Layer index of a name, or -1.
  int NameToLayer(std::string_view name) const;

  // ---- internal, used by Node ----
  void OnComponentAttached(Component* c);
  void Activate(Component* c);    // awake if due, then enable
  void Deactivate(Component* c);  // disable if enabled
  void AddRoot(std::unique_ptr<Node> n, int index = -1);
  std::unique_ptr<Node> TakeRoot(Node* n);
  std::vector<std::unique_ptr<Node>>& mutableRoots() { return roots_; }

 private:
  template <class T>
  static T* MatchingComponent(const Node* src, Node* copy, const T* comp);
  Node* InstantiateImpl(const Node* original, Node* parent, const Vec3* pos, const Quat* rot);
  static std::unique_ptr<Node> CopyNodes(const Node& src, detail::CloneRemap& remap);
  static void CopyComponents(const Node& src, Node& dst, detail::CloneRemap& remap);
  // Adds the components of n (active in the hierarchy) and of its active
  // descendants to a wake batch, in tree order.
  static void BatchActive(const Node& n, std::vector<Component*>& batch);
  void Wake(Component* c);
  void BeginBatch();
  void EndBatch();
  void DestroyTree(Node* n);
  void ApplySceneLoad(int index);
  void RunSystems(Phase p);
  void Broadcast(const std::function<void(Component&)>& fn);
  void ProcessDestroyQueue();
  int WakeOrderOf(const Component* c) const;

  std::string dataFolder_;
  bool ownsDataFolder_ = false;
  std::unique_ptr<Clock> clock_;
  double clockStart_ = 0.0;
  std::unique_ptr<PrefsStore> prefs_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  Input input_;
  AppInfo app_;
  Scheduler scheduler_{*this};
  Life* life_ = nullptr;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<Node>> roots_;
  // Enabled, active components whose type has Update, LateUpdate or
  // FixedUpdate, each list in the order they were enabled; null: removed.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> fixedUpdaters_;
  bool updaterHoles_ = false;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Node>> destroyNodes_;
  std::vector<Handle<Component>> destroyComps_;
  // Components waiting to wake, one list per open batch (innermost at
  // batchDepth_ - 1); lists past the depth stay empty, kept for their room.
  std::vector<std::vector<Component*>> batches_;
  size_t batchDepth_ = 0;
  // What a top-level batch wakes from, one per wake in progress (an Awake may
  // copy a template, which wakes at once); kept so copies allocate nothing.
  struct WakeScratch {
    std::vector<Component*> list;
    std::vector<std::pair<int, Component*>> keyed;  // wake order, component
    std::vector<Handle<Component>> handles;
  };
  std::vector<std::unique_ptr<WakeScratch>> wakeScratch_;
  size_t wakeDepth_ = 0;
  std::map<std::type_index, int> wakeOrder_;

  struct SceneDef {
    std::string name;
    SceneFn build;
  };
  std::map<int, SceneDef> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;

  struct System {
    int id;
    SystemFn fn;
  };
  std::array<std::vector<System>, static_cast<size_t>(Phase::Count)> systems_;
  int nextSystemId_ = 0;
  std::map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<std::type_index> serviceOrder_;
  // The same services by type id (no name compares); null where none.
  std::vector<Service*> serviceById_;
  std::vector<uint32_t> serviceIdOrder_;  // ids in serviceOrder_'s order
  // Wake orders by type id, as wakeOrder_ holds them.
  std::vector<int> wakeOrderById_;
  void NoteService(uint32_t id, Service* s) {
    if (id >= serviceById_.size()) serviceById_.resize(id + 1, nullptr);
    serviceById_[id] = s;
    serviceIdOrder_.push_back(id);
  }
  std::array<std::string, 32> layerNames_;
};

template <class T>
T* World::MatchingComponent(const Node* src, Node* copy, const T* comp) {
  // Same position in the tree, same index among the object's components.
  auto comps = src->GetAllComponents();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i] == comp) {
      auto out = copy->GetAllComponents();
      return i < out.size() ? dynamic_cast<T*>(out[i]) : nullptr;
    }
  return nullptr;
}

}  // namespace eng
