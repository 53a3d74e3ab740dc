// IPoolObjectBase: optional hooks of a pooled object's component. The pool
// calls the first component on the object that implements it.
#pragma once

class IPoolObjectBase {
 public:
  virtual ~IPoolObjectBase() = default;
  // The object was just created for the pool.
  virtual void OnInstant() {}
  // The object is about to be handed out (still inactive).
  virtual void OnSpawnBefore() {}
  // The object has been handed out (now active).
  virtual void OnSpawnEnd() {}
  // The object is being returned (still active).
  virtual void OnDeSpawn() {}
};
