// PhysicsWorld: the per-world physics state, and Physics, its facade for game code.
//
// Every fixed step (after FixedUpdate, see Engine.h) it
//   1. moves dynamic bodies: gravity, forces, drag, constraints, then pushes
//      them out of solid colliders (no bounce, friction 0.6);
//   2. finds trigger overlaps and calls OnTriggerEnter / OnTriggerStay /
//      OnTriggerExit(Collider& other) on the components of both objects.
//
// Trigger rules:
//   - a pair reports when at least one of its colliders is a trigger, both
//     are enabled on active objects, neither is inert (zero scale) and the
//     layer collision matrix lets their layers meet. No rigid body is needed:
//     the runner's hero is carried by its road follower and has none;
//   - two colliders of the same object or of the same body never pair;
//   - enter on the first step of an overlap, stay on each later one, exit on
//     the first step without it. Exit also comes at once when either collider
//     is disabled, its object deactivated or destroyed;
//   - callbacks go to the components of the older collider's object first
//     (each hearing the other collider), then to the newer one's, and only to
//     components that are enabled on active objects at that moment.
//
// Queries (Raycast, RaycastAll, OverlapSphere) see colliders where their
// objects are at the time of the call. A ray that starts inside a collider
// does not hit that collider. Triggers are hit unless asked otherwise.
//
// Depends on World (service, fixed-step system), Node, Collider, Rigidbody,
// PhysicsShapes, Ray.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/Handle.h"
#include "engine/core/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace eng {

// One ray hit.
struct RaycastHit {
  Collider* collider = nullptr;  // valid during the calling frame only
  Vec3 point{0.0f};              // world position of the hit
  Vec3 normal{0.0f};             // surface normal there, unit length
  float distance = 0.0f;         // world units from the ray's origin

  // The hit collider's object.
  Node* node() const { return collider ? collider->node() : nullptr; }
};

class PhysicsWorld : public Service {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  Vec3 gravity{0.0f, -9.81f, 0.0f};  // world units/s^2

  // Stops (or restores) contacts and triggers between two layers (0..31).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // True when the two layers are set to ignore each other.
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // The nearest hit along the ray within maxDistance on the mask's layers.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                    bool hitTriggers = true) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
  }
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Colliders on the mask's layers that overlap the sphere, oldest first.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true);

  // One physics step of dt seconds of game time (the world runs it in each fixed step).
  void Simulate(float dt);

  // Enabled colliders on active objects.
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  // Trigger pairs overlapping as of the last step.
  int triggerPairCount() const;

  // ---- internal, used by Collider and Rigidbody ----
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void MarkDirty() { dirty_ = true; }
  // One collider's shape or flags changed: only its cache entry is made again.
  void MarkDirty(Collider* c);

 private:
  struct Entry;
  struct BvhNode;
  struct Pair;
  enum class Contact { Enter, Stay, Exit };

  void Refresh(bool force = false);
  void ResolveBodies();
  // Makes the cache entry of colliders_[i] from its object as of now.
  void FillEntry(size_t i);
  void BuildBvh();
  // Recomputes the BVH's boxes bottom-up after some entries moved; true when
  // the tree grew so loose that it was rebuilt instead.
  void RefitBvh();
  template <class Fn>
  void QueryBox(const phys::Aabb& box, Fn&& fn) const;
  template <class Fn>
  void QueryRay(const Vec3& origin, const Vec3& dir, const float& limit, Fn&& fn) const;
  void MoveBody(Rigidbody& body, float dt);
  void DetectTriggers();
  // The trigger pairs overlapping as the cache stands, sorted by key.
  void FindPairs(std::vector<Pair>& now) const;
  // The same from the last step's pairs, looking again only at the entries
  // made again since (the rest overlap as they did).
  void UpdatePairs(std::vector<Pair>& now) const;
  // Sends exit, enter and stay for the new overlaps against the last step's.
  void Sweep(std::vector<Pair>& now);
  void Deliver(Contact kind, Collider* a, Collider* b);
  bool PairLive(uint64_t key) const;

  World& world_;
  int systemId_ = -1;
  std::vector<Collider*> colliders_;   // registered, oldest first
  std::vector<Rigidbody*> bodies_;     // registered, oldest first
  uint32_t nextId_ = 0;
  uint32_t layerMatrix_[32];           // bit b of row a: layers a and b meet

  // World-shape cache, one entry per registered collider (same order as
  // colliders_), with a BVH over the non-inert ones.
  std::vector<Entry> entries_;
  std::vector<BvhNode> bvh_;
  std::vector<int> bvhItems_;
  uint64_t cacheStamp_ = 0;
  bool dirty_ = true;           // every entry is made again
  bool touched_ = false;        // some entries are marked stale
  bool treeStale_ = true;       // the set of entries changed: the BVH is built again
  bool pairsStale_ = true;      // something that decides trigger overlaps changed
  bool pairsFull_ = true;       // ... beyond the entries listed in remade_ (all pairs are found again)
  std::vector<int> remade_;     // entries made again since the pairs were found, each once
  bool bodiesChanged_ = true;
  float builtArea_ = 0.0f;      // summed box surface of the BVH when it was built

  std::vector<Pair> pairs_;            // overlapping trigger pairs, sorted by key
};

// Game-facing physics calls on the current world.
struct Physics {
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;

  // The nearest hit along a ray (see PhysicsWorld::Raycast).
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                           uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // The nearest hit along a ray, such as one from a camera through a screen point.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Every hit along a ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Colliders overlapping a sphere.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                              bool hitTriggers = true);
  // Layer collision matrix of the current world.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Gravity of the current world, world units/s^2.
  static Vec3 gravity();
  static void SetGravity(const Vec3& g);
};

}  // namespace eng
