// Handle: a weak reference to a scene object or a component.
//
// Game code never keeps a raw pointer to something the scene owns. A Handle
// reads as none (nullptr, false) once its target is destroyed, exactly like a
// destroyed object compares equal to null in the engine the game was designed
// for. Reading a handle is a pointer read and a liveness test.
//
// Copying a handle while a template or live object is being instantiated
// re-points it into the copy when its target lies inside the copied tree
// (see CloneRemap in Handle.h and World::InstantiateImpl).
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

// Sanitizer builds keep no pool of spent lives (see Life).
#if defined(__SANITIZE_ADDRESS__)
#define DINO_LIFE_NO_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DINO_LIFE_NO_POOL 1
#endif
#endif
#ifndef DINO_LIFE_NO_POOL
#define DINO_LIFE_NO_POOL 0
#endif

namespace eng {

class Node;
class Component;

// Shared liveness token of one object or component. Counted by hand: the game
// is single-threaded, so no atomics.
struct Life {
  uint32_t refs = 1;  // the owner holds one reference
  bool alive = true;
  void* self = nullptr;  // the Node* or Component* it belongs to
  bool isNode = false;

  // Spent lives wait in this list for reuse (every object and component made
  // takes one); sanitizer builds free them instead, so stale reads still show.
  Life* nextFree = nullptr;
  inline static Life* freeList = nullptr;

  static Life* Make(void* self, bool isNode) {
    Life* l = nullptr;
#if !DINO_LIFE_NO_POOL
    if (freeList) {
      l = freeList;
      freeList = l->nextFree;
      *l = Life{};
    }
#endif
    if (!l) l = new Life;
    l->self = self;
    l->isNode = isNode;
    return l;
  }
  static void Acquire(Life* l) {
    if (l) ++l->refs;
  }
  static void Release(Life* l) {
    if (!l || --l->refs != 0) return;
#if DINO_LIFE_NO_POOL
    delete l;
#else
    l->alive = false;
    l->self = nullptr;
    l->nextFree = freeList;
    freeList = l;
#endif
  }
};

namespace detail {
// Hook used while cloning: returns the copy's life and pointer for a life
// inside the tree being copied, or nothing. Set only during an instantiate.
struct CloneRemap {
  // Re-points a handle once the copy's components exist.
  using Fixup = void (*)(void* handle, Life* copy);
  virtual ~CloneRemap() = default;
  virtual bool Inside(Life* original) const = 0;
  virtual Life* Find(Life* original) const = 0;
  // After every component is copied: fix(handle, the copy of original or null).
  virtual void Defer(void* handle, Life* original, Fixup fix) = 0;
};
CloneRemap*& ActiveCloneRemap();
Life* LifeOf(const Node* n);
Life* LifeOf(const Component* c);
Component* AsComponent(void* self);
}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  Handle(const Handle& o) : life_(o.life_), ptr_(o.ptr_) {
    Life::Acquire(life_);
    RemapIfCloning();
  }
  Handle(Handle&& o) noexcept : life_(o.life_), ptr_(o.ptr_) {
    o.life_ = nullptr;
    o.ptr_ = nullptr;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) {
    Reset(o.get());
  }
  Handle& operator=(const Handle& o) {
    if (this != &o) {
      Life::Acquire(o.life_);
      Life::Release(life_);
      life_ = o.life_;
      ptr_ = o.ptr_;
    }
    return *this;
  }
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      Life::Release(life_);
      life_ = o.life_;
      ptr_ = o.ptr_;
      o.life_ = nullptr;
      o.ptr_ = nullptr;
    }
    return *this;
  }
  Handle& operator=(T* target) {
    Reset(target);
    return *this;
  }
  ~Handle() { Life::Release(life_); }

  // The target, or nullptr once it is destroyed.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Reset(T* target = nullptr) {
    Life* l = target ? detail::LifeOf(target) : nullptr;
    Life::Acquire(l);
    Life::Release(life_);
    life_ = l;
    ptr_ = target;
  }

 private:
  void RemapIfCloning() {
    detail::CloneRemap* remap = detail::ActiveCloneRemap();
    if (!remap || !life_ || !remap->Inside(life_)) return;
    if constexpr (std::is_base_of_v<Node, T>) {
      Life* copy = remap->Find(life_);
      Reset(copy ? static_cast<T*>(static_cast<Node*>(copy->self)) : nullptr);
    } else {
      // The copied component may not exist yet: point at it once all are made
      // (the remap holds the original's reference meanwhile).
      Life* orig = life_;
      Life::Acquire(orig);
      remap->Defer(this, orig, [](void* handle, Life* copy) {
        static_cast<Handle*>(handle)->Reset(copy ? dynamic_cast<T*>(detail::AsComponent(copy->self)) : nullptr);
      });
      Reset(nullptr);
    }
  }

  Life* life_ = nullptr;
  T* ptr_ = nullptr;
};

}  // namespace eng
