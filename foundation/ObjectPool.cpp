#include "foundation/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/IPoolObjectBase.h"
#include "foundation/PoolLabel.h"

namespace {
IPoolObjectBase* Hooks(eng::Node* n) { return n->GetComponent<IPoolObjectBase>(); }
bool Gone(const eng::Handle<eng::Node>& h) { return !h || h->destroyed(); }
}  // namespace

void ObjectPool::Awake() {
  // Stops at the first failure, so a pool without a template logs one error here instead of one
  // per copy.
  for (int i = 0; i < initialQuantity; ++i)
    if (!InstantiateNewObject()) break;
}

eng::Node* ObjectPool::SpawnObject(const eng::Vec3& location, const eng::Quat& rotation, eng::Node* parent) {
  auto count = [this] { return poolQueue.size() + spawnPoolList.size(); };
  // Copies destroyed with their new parent would otherwise hold places at the
  // limit for the rest of the session.
  if (count() >= static_cast<size_t>(maxQuantity)) DropDestroyed();
  // Counted again because the cleanup may have freed places: 2000 entries with 3 destroyed leave
  // 1997, and the spawn goes on.
  if (count() >= static_cast<size_t>(maxQuantity)) {
    eng::Log::Error(eng::Str("pool ", label.Name, " is full (", maxQuantity, " objects); nothing spawned"));
    return nullptr;
  }

  eng::Node* obj = nullptr;
  // Skips idle entries whose node was destroyed. When the queue runs out a new copy is queued and
  // taken at once, and a failed copy ends the loop.
  while (!obj) {
    if (poolQueue.empty() && !InstantiateNewObject()) return nullptr;
    eng::Handle<eng::Node> front = std::move(poolQueue.front());
    poolQueue.pop_front();
    if (!Gone(front)) obj = front.get();
  }

  // The parent is set before the location, because the local position below is relative to it.
  if (parent) obj->SetParent(parent, false);
  // A parented copy or an interface element is placed in its parent's space,
  // a loose scene object in the world.
  if (parent || obj->GetComponent<eng::RectTransform>())
    obj->SetLocalPosition(location);
  else
    obj->SetPosition(location);
  obj->SetRotation(rotation);

  if (IPoolObjectBase* h = Hooks(obj)) h->OnSpawnBefore();
  obj->SetActive(true);
  if (IPoolObjectBase* h = Hooks(obj)) h->OnSpawnEnd();
  spawnPoolList.emplace_back(obj);
  return obj;
}

void ObjectPool::DeSpawnObject(eng::Node* target) {
  if (!target) return;
  auto it = std::find_if(spawnPoolList.begin(), spawnPoolList.end(),
                         [target](const eng::Handle<eng::Node>& h) { return h.get() == target; });
  // A second return of the same copy stops here, so it cannot be queued twice and handed to two
  // callers.
  if (it == spawnPoolList.end()) return;
  if (target->destroyed()) {
    spawnPoolList.erase(it);
    return;
  }
  if (IPoolObjectBase* h = Hooks(target)) h->OnDeSpawn();
  // The hook may spawn from or return to this pool, which moves the list under
  // the iterator; find the object again. Returned from inside its own hook: done.
  it = std::find_if(spawnPoolList.begin(), spawnPoolList.end(),
                    [target](const eng::Handle<eng::Node>& h) { return h.get() == target; });
  if (it == spawnPoolList.end()) return;
  spawnPoolList.erase(it);
  if (target->destroyed()) return;
  poolQueue.emplace_back(target);
  ResetObject(target);
}

void ObjectPool::DeSpawnObjectAll() {
  // Reads the front afresh on each pass, since DeSpawnObject erases from this list and its hook
  // may change it too. Copies that a hook spawns meanwhile are taken back as well.
  while (!spawnPoolList.empty()) {
    eng::Node* first = spawnPoolList.front().get();
    if (!first) {
      spawnPoolList.erase(spawnPoolList.begin());
      continue;
    }
    DeSpawnObject(first);
  }
}

bool ObjectPool::InstantiateNewObject() {
  eng::Node* prefab = objectPrefab.get();
  if (!prefab) {
    eng::Log::Error(eng::Str("pool ", label.Name, " (", label.Path, ") has no template to copy"));
    return false;
  }
  eng::Node* copy = world().Instantiate(prefab, eng::Vec3(0.0f), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), node());
  if (!copy) return false;
  if (IPoolObjectBase* h = Hooks(copy)) h->OnInstant();
  // ObjectPoolManager::DeSpawn finds the pool through this label. It is attached after OnInstant,
  // so that hook cannot rely on it.
  copy->GetOrAddComponent<PoolLabel>()->label = label;
  ResetObject(copy);
  poolQueue.emplace_back(copy);
  return true;
}

void ObjectPool::ResetObject(eng::Node* obj) {
  if (!obj) return;
  obj->SetActive(false);
  obj->SetParent(node(), false);
  obj->SetRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  obj->SetLocalScale(eng::Vec3(1.0f));
  // This is a world position, so an idle copy rests at the world origin wherever the pool itself
  // stands.
  obj->SetPosition(eng::Vec3(0.0f));
}

void ObjectPool::DropDestroyed() {
  std::erase_if(poolQueue, Gone);
  std::erase_if(spawnPoolList, Gone);
}
