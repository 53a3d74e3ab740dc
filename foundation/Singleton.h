// Singleton: the single scene instance of a manager, found or made on first use.
//
//   class LevelManager : public Singleton<LevelManager> { ... };
//   LevelManager::instance()->NextLevel();
//
// The registered instance is held through a weak handle, so a manager that was
// destroyed (with its scene, say) reads as absent and the next access finds the
// new scene's one or makes a fresh one; it is never a dangling pointer.
// Subclasses that override Awake call Singleton<T>::Awake() first.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

// The full type name with namespaces joined by dots ("PlayerControl.RunnerPlayerMove").
std::string DottedTypeName(const std::type_info& type);

template <class T>
class Singleton : public eng::Component {
 public:
  // When set, the registered instance's object survives scene loads (no manager sets it).
  static inline bool keepAlive = false;

  // The scene's instance: the registered one, else the first on an active object,
  // else a fresh one on a new object named after the type. None only without a world.
  static T* instance() {
    if (T* t = _instance.get()) return t;
    return FindOrCreate();
  }
  // The same as instance().
  static T* Zinstance() { return instance(); }
  // True when a live instance is registered; never searches or creates.
  static bool isInstanceAlive() { return _instance.get() != nullptr; }

  // Registers this object's T, or destroys this object when another one is registered.
  void Awake() override {
    T* own = node()->template GetComponent<T>();
    T* registered = _instance.get();
    if (registered && registered != own) {
      world().Destroy(node());
      return;
    }
    _instance = own;
    if (keepAlive) world().KeepAlive(node());
  }

 protected:
  static inline eng::Handle<T> _instance;

 private:
  [[gnu::noinline]] static T* FindOrCreate();
};

template <class T>
T* Singleton<T>::FindOrCreate() {
  eng::World* world = eng::World::CurrentOrNull();
  if (!world) {
    eng::Log::Error(eng::Str("no running world to find ", DottedTypeName(typeid(T)), " in"));
    return nullptr;
  }
  // Objects already asked to go at the end of this frame are not offered.
  for (T* t : world->FindObjectsOfType<T>())
    if (!t->node()->destroyed()) {
      _instance = t;
      return t;
    }
  eng::Node* n = world->CreateNode(DottedTypeName(typeid(T)));
  T* made = n->AddComponent<T>();
  _instance = made;
  return made;
}
