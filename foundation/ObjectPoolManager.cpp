#include "foundation/ObjectPoolManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "foundation/PoolLabel.h"

namespace {
// "Effects/Money.prefab" -> "Money".
std::string FileStem(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  // A leading dot does not start an extension, so ".prefab" stays whole, while "a.b.prefab" gives
  // "a.b".
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}
}  // namespace

void ObjectPoolManager::Awake() {
  ObjectPoolManager* registered = instance_.get();
  if (!registered) {
    instance_ = this;
    registered = this;
  } else if (registered != this) {
    // A later manager gives up its own node; the call below still keeps the first one alive.
    world().Destroy(node());
  }
  registered->world().KeepAlive(registered->node());
}

eng::Node* ObjectPoolManager::Spawn(eng::Node* obj, const eng::Vec3& location, const eng::Quat& rotation,
                                    eng::Node* parent, float delayDe) {
  (void)delayDe;
  if (!obj) {
    eng::Log::Error("pool spawn of a missing template");
    return nullptr;
  }
  ObjectPool* pool = nullptr;
  for (auto& [label, p] : objectPoolDic)
    if (p && p->objectPrefab.get() == obj) {
      pool = p.get();
      break;
    }
  if (!pool) pool = CreatePool(obj->name(), FromScript, obj);
  return pool ? pool->SpawnObject(location, rotation, parent) : nullptr;
}

eng::Node* ObjectPoolManager::Spawn(eng::Node* obj, const eng::Vec3& location, const eng::Quat& rotation,
                                    float delayDe) {
  return Spawn(obj, location, rotation, nullptr, delayDe);
}

eng::Node* ObjectPoolManager::Spawn(const std::string& path, const eng::Vec3& location, const eng::Quat& rotation,
                                    float delayDe) {
  (void)delayDe;
  ObjectPool* pool = nullptr;
  for (auto& [label, p] : objectPoolDic)
    if (label.Name == path) {
      pool = p.get();
      break;
    }
  if (!pool) pool = CreatePool(FileStem(path), path, nullptr);
  return pool ? pool->SpawnObject(location, rotation, nullptr) : nullptr;
}

void ObjectPoolManager::DeSpawn(eng::Node* target) {
  if (!target) return;
  PoolLabel* tag = target->GetComponent<PoolLabel>();
  if (!tag) return;
  for (auto& [label, p] : objectPoolDic)
    if (label == tag->label) {
      if (p) p->DeSpawnObject(target);
      return;
    }
}

void ObjectPoolManager::DeSpawnAll(const std::string& path) {
  for (auto& [label, p] : objectPoolDic)
    if (label.Name == path) {
      if (p) p->DeSpawnObjectAll();
      // Stops after the first pool with this name, in creation order.
      return;
    }
}

ObjectPool* ObjectPoolManager::CreatePool(const std::string& name, const std::string& path, eng::Node* prefab) {
  // The number of existing pools serves as the index: with 3 pools registered the next label gets
  // 3. Labels stay distinct this way as long as no pool is removed.
  Label label{name, path, static_cast<int>(objectPoolDic.size())};
  eng::Node* holder = world().CreateNode(path, node());
  // The new pool has an initialQuantity of 0, so its Awake makes no copies and the label and
  // template can be filled in afterwards.
  ObjectPool* pool = holder->AddComponent<ObjectPool>();
  pool->label = label;
  pool->objectPrefab = prefab ? prefab : eng::Resources::Load(label.Path);
  // The pool is registered even if nothing was loaded; each spawn from it then logs the missing
  // template and returns none.
  objectPoolDic.emplace_back(label, pool);
  return pool;
}
