// ObjectPool: one pool of copies of a template, on its own object under the
// pool manager. Idle copies wait inactive under the pool; handed-out ones go
// wherever the caller puts them until they are returned.
#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "foundation/Label.h"

class ObjectPool : public eng::Component {
 public:
  Label label;                        // this pool's key
  eng::Handle<eng::Node> objectPrefab;  // the template that is copied
  int initialQuantity = 0;            // copies made when the pool wakes (0 for pools made while playing)
  int maxQuantity = 2000;             // bound on idle plus handed-out copies
  std::deque<eng::Handle<eng::Node>> poolQueue;     // idle copies, oldest first
  std::vector<eng::Handle<eng::Node>> spawnPoolList;  // handed-out copies, in hand-out order

  // Makes the initial copies.
  void Awake() override;

  // Hands out an idle copy placed at location / rotation (under parent when given);
  // none at the limit or when no copy can be made.
  eng::Node* SpawnObject(const eng::Vec3& location, const eng::Quat& rotation, eng::Node* parent = nullptr);
  // Takes a handed-out copy back; anything not handed out by this pool is ignored.
  void DeSpawnObject(eng::Node* target);
  // Takes back every handed-out copy, dropping those destroyed meanwhile.
  void DeSpawnObjectAll();
  // Makes one idle copy; false (with a log line) when the pool has no template.
  bool InstantiateNewObject();
  // Puts a copy back to rest: inactive, under the pool, at the origin, unrotated, scale 1.
  void ResetObject(eng::Node* obj);

 private:
  // Forgets copies that were destroyed while idle or handed out.
  void DropDestroyed();
};
