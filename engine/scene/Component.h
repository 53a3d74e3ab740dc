// Component: behaviour attached to a scene object (Node).
//
// Lifecycle (the whole frame order is written down in Engine.h):
//   Awake      once, at once when added to (or instantiated on) an object that
//              is active in the hierarchy, else at its first activation;
//   OnEnable   after Awake and on every later activation / enable;
//   Start      once, before the first Update, never inside the call that made it;
//   Update, LateUpdate every frame; FixedUpdate every 0.02 s of game time;
//   OnDisable  on deactivation / disable, and before destruction;
//   OnDestroy  once, when the component or its object is destroyed (if it woke).
// Components must be copy-constructible: instantiating a live object copies them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeId.h"

namespace eng {

class Node;
class Collider;
class World;
struct IPointerEnterHandler;
struct IPointerExitHandler;

class Component {
 public:
  Component();
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  virtual ~Component();
  // Components come and go in bulk (template copies): freed memory is kept by
  // size for the next one (sanitizer builds use the plain heap, see Handle.h).
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The object this component is attached to.
  Node* node() const { return node_; }
  // Shortcut for node()->world().
  World& world() const;
  // Whether the component itself is enabled (independent of its object).
  bool enabled() const { return enabled_; }
  // Enables or disables the component, calling OnEnable / OnDisable as due.
  void SetEnabled(bool on);
  // True when enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Engine callbacks; override what the component needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  // Physics triggers, called in the fixed step with the other collider.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // Calls a method by name (animation events, delayed calls by name).
  // Returns false when the component has no such method.
  virtual bool Call(std::string_view method) {
    (void)method;
    return false;
  }
  // The type name used by the per-type wake order and by logs.
  virtual const char* TypeName() const;

  // Internal state driven by Node and World.
  struct State {
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    int updateSlot = -1;         // index in the world's Update list, -1: none
    int lateSlot = -1;           // index in the world's LateUpdate list, -1: none
    int fixedSlot = -1;          // index in the world's FixedUpdate list, -1: none
  };
  State& state() { return state_; }
  Life* life() const { return life_; }
  // Id of the component's own (most derived) type; 0 until attached.
  uint32_t typeId() const { return typeId_; }

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
  Life* life_ = nullptr;
  bool enabled_ = true;
  // Set by the object it is attached to; never copied with the component.
  uint32_t typeId_ = 0;
  State state_;
};

namespace detail {

// Which per-frame callbacks a component type declares (bits): the world
// lists a component only for the ones its type has, so the frame loops never
// call the empty defaults.
enum : uint8_t {
  kCallsUpdate = 1,
  kCallsLateUpdate = 2,
  kCallsFixedUpdate = 4,
  kCallsAll = 7,
  kCallsKnown = 8,
  kCallsTriggerStay = 16,  // not a frame call: the physics asks it of each staying pair
  kHearsHover = 32,        // not a frame call: hears the pointer enter or leave (the event system)
};

// A type whose member names the base's own default does not declare it (an
// inaccessible or overloaded name counts as declared).
template <class T>
constexpr uint8_t FrameCallsOf() {
  uint8_t f = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
    f |= kCallsUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    f |= kCallsLateUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    f |= kCallsFixedUpdate;
  if constexpr (!requires {
                  requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
                })
    f |= kCallsTriggerStay;
  if constexpr (std::is_base_of_v<IPointerEnterHandler, T> || std::is_base_of_v<IPointerExitHandler, T>)
    f |= kHearsHover;
  return f;
}

// Per type id, as noted when a component of the type was first added.
inline std::vector<uint8_t> frameCalls;
inline void NoteFrameCalls(uint32_t id, uint8_t calls) {
  if (id >= frameCalls.size()) frameCalls.resize(id + 1, 0);
  frameCalls[id] = static_cast<uint8_t>(calls | kCallsKnown);
}
// The callbacks of a type id; every one for a type not noted.
inline uint8_t FrameCalls(uint32_t id) {
  const uint8_t f = id < frameCalls.size() ? frameCalls[id] : 0;
  return static_cast<uint8_t>((f & kCallsKnown) ? (f & kCallsAll) : kCallsAll);
}
// Whether components of a type id hear OnTriggerStay (a type not noted may).
inline bool CallsTriggerStay(uint32_t id) {
  const uint8_t f = id < frameCalls.size() ? frameCalls[id] : 0;
  return !(f & kCallsKnown) || (f & kCallsTriggerStay);
}
// Whether components of a type id hear the pointer enter or leave (a type not noted may).
inline bool HearsHover(uint32_t id) {
  const uint8_t f = id < frameCalls.size() ? frameCalls[id] : 0;
  return !(f & kCallsKnown) || (f & kHearsHover);
}

// Every component that hears the pointer enter or leave, in any world, as it
// was attached (the event system casts the pointer for hover only while one
// of them may be under it). Entries of destroyed components read none.
inline std::vector<Handle<Component>> hoverListeners;
inline void NoteIfHearsHover(Component* c, uint32_t typeId) {
  if (HearsHover(typeId)) hoverListeners.emplace_back(c);
}

}  // namespace detail

}  // namespace eng
