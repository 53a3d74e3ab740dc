// ObjectPoolManager: the registry of object pools shared by the whole game,
// one pool per template or per resource name, made on first use. It survives
// scene loads; pools are never removed.
//
//   Node* coin = ObjectPoolManager::Instance()->Spawn("Money", pos, rot, 0.0f);
//   if (coin) ...                        // none when the pool is full
//   ObjectPoolManager::Instance()->DeSpawn(coin);
//
// Resource pools are found by bare resource name ("Money"), template pools by
// the template itself; DeSpawnAll finds either kind by its name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "foundation/Label.h"
#include "foundation/ObjectPool.h"

class ObjectPoolManager : public eng::Component {
 public:
  static constexpr const char* FromScript = "FromScript";  // path and object name of template pools

  // The registered manager, or none.
  static ObjectPoolManager* Instance() { return instance_.get(); }

  // Registers the first manager (a later one destroys its own object) and keeps it across scene loads.
  void Awake() override;

  // Hands out a copy of the template from its pool, under parent; none when the pool is full.
  // delayDe has no effect.
  eng::Node* Spawn(eng::Node* obj, const eng::Vec3& location, const eng::Quat& rotation, eng::Node* parent,
                   float delayDe);
  // The same without a parent.
  eng::Node* Spawn(eng::Node* obj, const eng::Vec3& location, const eng::Quat& rotation, float delayDe);
  // Hands out a copy of the resource found by its bare name ("Money"); none when the pool is full
  // or the resource does not exist.
  eng::Node* Spawn(const std::string& path, const eng::Vec3& location, const eng::Quat& rotation, float delayDe);
  // Returns a handed-out object to the pool its label names; anything else is ignored.
  void DeSpawn(eng::Node* target);
  // Returns every handed-out object of the pool with this name; nothing when there is none.
  void DeSpawnAll(const std::string& path);

  // Pools in creation order.
  std::vector<std::pair<Label, eng::Handle<ObjectPool>>> objectPoolDic;

 private:
  ObjectPool* CreatePool(const std::string& name, const std::string& path, eng::Node* prefab);
  static inline eng::Handle<ObjectPoolManager> instance_;
};
