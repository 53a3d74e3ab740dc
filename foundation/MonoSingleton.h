// MonoSingleton: a manager placed in the scene that registers itself when it
// wakes; the last one to wake is the instance. Never found or made on demand.
//
// Held through a weak handle: once the registered component is destroyed,
// Instance() reads as none. Subclasses that override Awake call
// MonoSingleton<T>::Awake() first.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"

template <class T>
class MonoSingleton : public eng::Component {
 public:
  // The component that woke last, or none (none also once it is destroyed).
  static T* Instance() { return m_instance.get(); }

  // Registers this component as the instance, replacing an earlier one.
  void Awake() override { m_instance = static_cast<T*>(this); }

 protected:
  static inline eng::Handle<T> m_instance;
};
