#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kFriction = 0.6f;     // Coulomb coefficient of every solid contact
constexpr int kLeafSize = 4;          // colliders per BVH leaf
constexpr int kMaxSubsteps = 16;      // per body and fixed step
constexpr int kContactPasses = 2;     // push-out passes per substep

// True when the matrix squashes some axis to nothing (a zero-scaled object).
bool Degenerate(const Mat4& m) {
  for (int i = 0; i < 3; ++i)
    if (glm::dot(Vec3(m[i]), Vec3(m[i])) < 1e-12f) return true;
  return false;
}

void Translate(phys::WorldShape& s, const Vec3& d) {
  s.center += d;
  s.p0 += d;
  s.p1 += d;
  s.bounds.min += d;
  s.bounds.max += d;
}

// Half the thinnest dimension of a shape: a step shorter than this cannot pass through it.
float Thickness(const phys::WorldShape& s) {
  if (s.kind == phys::ShapeKind::Box) return std::min({s.half.x, s.half.y, s.half.z});
  return s.radius;
}
}  // namespace

// Entry::seen value that forces the entry to be made again.
constexpr uint64_t kStale = ~uint64_t(0);

struct PhysicsWorld::Entry {
  Collider* collider = nullptr;
  phys::WorldShape shape;
  uint32_t id = 0;
  int layer = 0;
  bool trigger = false;
  bool inert = true;          // zero world scale: in no query, pair or contact
  Rigidbody* body = nullptr;  // the attached body of any kind, or nullptr
  const Node* node = nullptr;
  uint64_t seen = kStale;     // the object's world change stamp when this was made
  bool remade = false;        // listed in remade_
};

namespace {
float SurfaceArea(const phys::Aabb& b) {
  const Vec3 e = glm::max(b.max - b.min, Vec3(0.0f));
  return 2.0f * (e.x * e.y + e.y * e.z + e.z * e.x);
}
// A refitted tree whose boxes grew past this factor of the built ones is built again.
constexpr float kLooseTree = 1.5f;
}  // namespace

struct PhysicsWorld::BvhNode {
  phys::Aabb box;
  int left = -1, right = -1;  // children; -1 in a leaf
  int start = 0, count = 0;   // leaf items in bvhItems_
};

struct PhysicsWorld::Pair {
  uint64_t key;  // older collider's id in the high half
  Handle<Collider> a, b;
};

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  systemId_ = world_.AddSystem(World::Phase::FixedStep, [this] { Simulate(world_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveSystem(systemId_);
  for (Collider* c : colliders_) {
    c->physicsId_ = 0;
    c->slot_ = -1;
  }
  for (Rigidbody* b : bodies_) b->slot_ = -1;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  } else {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  }
  pairsStale_ = true;
  pairsFull_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (layerMatrix_[a] & (1u << b)) == 0;
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Add(Collider* c) {
  if (c->physicsId_ != 0) return;
  c->physicsId_ = ++nextId_;
  c->slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  entries_.emplace_back();  // made in the next refresh
  bodiesChanged_ = true;
  touched_ = true;
  treeStale_ = true;
  pairsStale_ = true;
  pairsFull_ = true;
}

void PhysicsWorld::MarkDirty(Collider* c) {
  if (c->slot_ < 0 || static_cast<size_t>(c->slot_) >= entries_.size()) return;
  entries_[static_cast<size_t>(c->slot_)].seen = kStale;
  touched_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->physicsId_ == 0) return;
  const uint64_t id = c->physicsId_;
  // Keep registration order (ids rise along the list): scans and ties follow it.
  const size_t slot = static_cast<size_t>(c->slot_);
  colliders_.erase(colliders_.begin() + static_cast<long>(slot));
  if (slot < entries_.size()) entries_.erase(entries_.begin() + static_cast<long>(slot));
  for (size_t i = slot; i < colliders_.size(); ++i) colliders_[i]->slot_ = static_cast<int>(i);
  c->physicsId_ = 0;
  c->slot_ = -1;
  c->body_.Reset();
  touched_ = true;
  treeStale_ = true;
  pairsStale_ = true;
  pairsFull_ = true;

  // Its overlaps end now, while the collider still exists for the callbacks.
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if ((it->key >> 32) == id || (it->key & 0xFFFFFFFFu) == id) {
      ended.push_back(std::move(*it));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : ended)
    if (p.a && p.b) Deliver(Contact::Exit, p.a.get(), p.b.get());
}

void PhysicsWorld::Add(Rigidbody* b) {
  if (b->slot_ >= 0) return;
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  bodiesChanged_ = true;
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (b->slot_ < 0) return;
  // Keep the order of the others: bodies move in the order they were enabled.
  bodies_.erase(bodies_.begin() + b->slot_);
  for (size_t i = static_cast<size_t>(b->slot_); i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int>(i);
  b->slot_ = -1;
  bodiesChanged_ = true;
  dirty_ = true;
}

// ---------------------------------------------------------------- shape cache

void PhysicsWorld::FillEntry(size_t i) {
  Collider* c = colliders_[i];
  Entry& e = entries_[i];
  const Node* node = c->node();
  const Mat4 m = node->localToWorld();
  const bool wasInert = e.inert;
  e.collider = c;
  e.inert = Degenerate(m);
  if (!e.inert) e.shape = c->MakeWorldShape(m);
  e.id = c->physicsId_;
  e.layer = node->layer();
  e.trigger = c->isTrigger();
  e.body = c->body_.get();
  e.node = node;
  e.seen = node->worldChangeStamp();
  // Turning inert or back changes which entries the tree holds.
  if (wasInert != e.inert) treeStale_ = true;
}

void PhysicsWorld::Refresh(bool force) {
  if (force) dirty_ = true;
  if (!dirty_ && !touched_ && cacheStamp_ == Node::transformStamp()) return;
  if (bodiesChanged_) {
    // A collider moves with the nearest enabled body on its object or above.
    for (Collider* c : colliders_) {
      Rigidbody* found = nullptr;
      for (const Node* n = c->node(); n && !found; n = n->parent())
        for (Rigidbody* b : n->GetComponents<Rigidbody>())
          if (b->slot_ >= 0) {
            found = b;
            break;
          }
      c->body_ = found;
    }
    bodiesChanged_ = false;
    dirty_ = true;  // every entry's body is read again
  }
  entries_.resize(colliders_.size());
  // Only entries whose object's pose, layer or own shape changed are made again.
  bool changed = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Entry& e = entries_[i];
    if (!dirty_ && e.seen == colliders_[i]->node()->worldChangeStamp()) continue;
    FillEntry(i);
    changed = true;
    if (!e.remade) {
      e.remade = true;
      remade_.push_back(static_cast<int>(i));
    }
  }
  if (dirty_) pairsFull_ = true;
  if (changed) pairsStale_ = true;
  if (treeStale_ || dirty_)
    BuildBvh();
  else if (changed)
    RefitBvh();
  cacheStamp_ = Node::transformStamp();
  dirty_ = false;
  touched_ = false;
}

void PhysicsWorld::RefitBvh() {
  // Children always come after their parent: walk backwards.
  float area = 0.0f;
  for (size_t k = bvh_.size(); k-- > 0;) {
    BvhNode& n = bvh_[k];
    if (n.left < 0) {
      phys::Aabb box = entries_[static_cast<size_t>(bvhItems_[static_cast<size_t>(n.start)])].shape.bounds;
      for (int i = n.start + 1; i < n.start + n.count; ++i)
        box = box.Union(entries_[static_cast<size_t>(bvhItems_[static_cast<size_t>(i)])].shape.bounds);
      n.box = box;
    } else {
      n.box = bvh_[static_cast<size_t>(n.left)].box.Union(bvh_[static_cast<size_t>(n.right)].box);
    }
    area += SurfaceArea(n.box);
  }
  // Movers drag their leaves' boxes along: once the tree got loose, split it afresh.
  if (area > kLooseTree * builtArea_) BuildBvh();
}

void PhysicsWorld::BuildBvh() {
  bvh_.clear();
  bvhItems_.clear();
  treeStale_ = false;
  builtArea_ = 0.0f;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].inert) bvhItems_.push_back(static_cast<int>(i));
  if (bvhItems_.empty()) return;
  const int itemCount = static_cast<int>(bvhItems_.size());
  bvh_.reserve(2 * bvhItems_.size() / kLeafSize + 2);
  // Iterative top-down build: split at the median of the longest centroid axis.
  struct Task {
    int node, start, count;
  };
  std::vector<Task> stack;
  bvh_.emplace_back();
  stack.push_back({0, 0, itemCount});
  while (!stack.empty()) {
    const Task t = stack.back();
    stack.pop_back();
    phys::Aabb box = entries_[static_cast<size_t>(bvhItems_[static_cast<size_t>(t.start)])].shape.bounds;
    phys::Aabb cent{box.Center(), box.Center()};
    for (int i = t.start + 1; i < t.start + t.count; ++i) {
      const phys::Aabb& b = entries_[static_cast<size_t>(bvhItems_[static_cast<size_t>(i)])].shape.bounds;
      box = box.Union(b);
      cent = cent.Union({b.Center(), b.Center()});
    }
    bvh_[static_cast<size_t>(t.node)].box = box;
    builtArea_ += SurfaceArea(box);
    if (t.count <= kLeafSize) {
      bvh_[static_cast<size_t>(t.node)].start = t.start;
      bvh_[static_cast<size_t>(t.node)].count = t.count;
      continue;
    }
    const Vec3 ext = cent.max - cent.min;
    const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
    const int half = t.count / 2;
    auto first = bvhItems_.begin() + t.start;
    std::nth_element(first, first + half, first + t.count, [&](int x, int y) {
      const float cx = entries_[static_cast<size_t>(x)].shape.bounds.Center()[axis];
      const float cy = entries_[static_cast<size_t>(y)].shape.bounds.Center()[axis];
      return cx < cy || (cx == cy && x < y);
    });
    const int left = static_cast<int>(bvh_.size());
    bvh_.emplace_back();
    bvh_.emplace_back();
    bvh_[static_cast<size_t>(t.node)].left = left;
    bvh_[static_cast<size_t>(t.node)].right = left + 1;
    stack.push_back({left + 1, t.start + half, t.count - half});
    stack.push_back({left, t.start, half});
  }
}

template <class Fn>
void PhysicsWorld::QueryBox(const phys::Aabb& box, Fn&& fn) const {
  if (bvh_.empty()) return;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const BvhNode& n = bvh_[static_cast<size_t>(stack[--top])];
    if (!n.box.Overlaps(box)) continue;
    if (n.left < 0) {
      for (int i = n.start; i < n.start + n.count; ++i) {
        const int item = bvhItems_[static_cast<size_t>(i)];
        if (entries_[static_cast<size_t>(item)].shape.bounds.Overlaps(box)) fn(item);
      }
    } else {
      stack[top++] = n.right;
      stack[top++] = n.left;
    }
  }
}

template <class Fn>
void PhysicsWorld::QueryRay(const Vec3& o, const Vec3& d, const float& limit, Fn&& fn) const {
  if (bvh_.empty()) return;
  const Vec3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const BvhNode& n = bvh_[static_cast<size_t>(stack[--top])];
    // `limit` shrinks as nearer hits are found, pruning what lies beyond.
    if (!phys::RayHitsAabb(n.box, o, inv, limit)) continue;
    if (n.left < 0) {
      for (int i = n.start; i < n.start + n.count; ++i) {
        const int item = bvhItems_[static_cast<size_t>(i)];
        if (phys::RayHitsAabb(entries_[static_cast<size_t>(item)].shape.bounds, o, inv, limit)) fn(item);
      }
    } else {
      // Nearer child first along the ray, so its hits prune the other.
      const float toLeft = glm::dot(bvh_[static_cast<size_t>(n.left)].box.Center() - o, d);
      const float toRight = glm::dot(bvh_[static_cast<size_t>(n.right)].box.Center() - o, d);
      stack[top++] = toLeft <= toRight ? n.right : n.left;
      stack[top++] = toLeft <= toRight ? n.left : n.right;
    }
  }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const Vec3 d = direction / len;
  Refresh();
  float limit = maxDistance;
  int best = -1;
  RaycastHit hit;
  QueryRay(origin, d, limit, [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!(layerMask & (1u << e.layer)) || (e.trigger && !hitTriggers)) return;
    float t;
    Vec3 n;
    if (!phys::RayEntry(e.shape, origin, d, limit, t, n)) return;
    if (best >= 0 && t == limit && e.id > entries_[static_cast<size_t>(best)].id) return;
    best = i;
    limit = t;
    hit = RaycastHit{e.collider, origin + d * t, n, t};
  });
  if (best < 0) return std::nullopt;
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return out;
  const Vec3 d = direction / len;
  Refresh();
  std::vector<std::pair<uint32_t, RaycastHit>> found;
  const float limit = maxDistance;
  QueryRay(origin, d, limit, [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!(layerMask & (1u << e.layer)) || (e.trigger && !hitTriggers)) return;
    float t;
    Vec3 n;
    if (phys::RayEntry(e.shape, origin, d, maxDistance, t, n))
      found.push_back({e.id, RaycastHit{e.collider, origin + d * t, n, t}});
  });
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    return x.second.distance < y.second.distance || (x.second.distance == y.second.distance && x.first < y.first);
  });
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f)) return out;
  Refresh();
  const phys::WorldShape probe = phys::MakeSphere(center, radius);
  std::vector<int> hits;
  QueryBox(probe.bounds, [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!(layerMask & (1u << e.layer)) || (e.trigger && !hitTriggers)) return;
    Vec3 n;
    float depth;
    if (phys::Penetration(probe, e.shape, n, depth)) hits.push_back(i);
  });
  std::sort(hits.begin(), hits.end());  // entries are in registration order
  for (int i : hits) out.push_back(entries_[static_cast<size_t>(i)].collider);
  return out;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float dt) {
  Refresh();
  if (!bodies_.empty()) {
    for (size_t i = 0; i < bodies_.size(); ++i)
      if (!bodies_[i]->isKinematic) MoveBody(*bodies_[i], dt);
    Refresh();
  }
  DetectTriggers();
}

void PhysicsWorld::MoveBody(Rigidbody& body, float dt) {
  Node* node = body.node();
  const float invMass = 1.0f / std::max(body.mass, 1e-4f);
  Vec3 v = body.velocity_;
  v += body.pendingAcceleration_ * dt;
  body.pendingAcceleration_ = Vec3(0.0f);
  if (body.useGravity) v += gravity * dt;
  v *= std::max(0.0f, 1.0f - body.drag * dt);
  Vec3 keep(1.0f);  // 0 on frozen axes
  if (body.constraints & Rigidbody::kFreezePositionX) keep.x = 0.0f;
  if (body.constraints & Rigidbody::kFreezePositionY) keep.y = 0.0f;
  if (body.constraints & Rigidbody::kFreezePositionZ) keep.z = 0.0f;
  v *= keep;

  // The body's own solid colliders, in the cache.
  std::vector<int> own;
  float thickness = std::numeric_limits<float>::max();
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].body == &body && !entries_[i].trigger && !entries_[i].inert) {
      own.push_back(static_cast<int>(i));
      thickness = std::min(thickness, Thickness(entries_[i].shape));
    }

  const Vec3 travel = v * dt;
  if (own.empty()) {
    if (travel != Vec3(0.0f)) node->SetPosition(node->position() + travel);
    body.velocity_ = v;
    return;
  }
  // Short substeps, so a fast coin cannot pass through a thin board.
  const float stepLen = std::max(0.5f * thickness, 1e-3f);
  const int substeps = std::clamp(static_cast<int>(std::ceil(glm::length(travel) / stepLen)), 1, kMaxSubsteps);
  Vec3 pos = node->position();
  std::vector<phys::WorldShape> shapes;
  for (int i : own) shapes.push_back(entries_[static_cast<size_t>(i)].shape);

  for (int s = 0; s < substeps; ++s) {
    const Vec3 step = v * (dt / static_cast<float>(substeps));
    pos += step;
    for (auto& sh : shapes) Translate(sh, step);
    for (int pass = 0; pass < kContactPasses; ++pass) {
      bool touched = false;
      for (size_t k = 0; k < own.size(); ++k) {
        const Entry& me = entries_[static_cast<size_t>(own[k])];
        phys::Aabb probe = shapes[k].bounds;
        QueryBox(probe, [&](int j) {
          const Entry& other = entries_[static_cast<size_t>(j)];
          if (other.trigger || other.body == &body || other.node == me.node) return;
          if (!(layerMatrix_[me.layer] & (1u << other.layer))) return;
          Vec3 n;
          float depth;
          if (!phys::Penetration(shapes[k], other.shape, n, depth)) return;
          Rigidbody* ob = other.body && !other.body->isKinematic ? other.body : nullptr;
          const float invOther = ob ? 1.0f / std::max(ob->mass, 1e-4f) : 0.0f;
          const float share = invMass / (invMass + invOther);
          const Vec3 push = n * (depth * share) * keep;
          pos += push;
          for (auto& sh : shapes) Translate(sh, push);
          if (ob) {
            Node* on = ob->node();
            on->SetPosition(on->position() - n * (depth * (1.0f - share)));
          }
          // No bounce: remove the approaching speed, then friction on the sliding part.
          Vec3 vo = ob ? ob->velocity_ : Vec3(0.0f);
          const float vn = glm::dot(v - vo, n);
          if (vn < 0.0f) {
            const float jn = -vn / (invMass + invOther);
            v += n * (jn * invMass);
            vo -= n * (jn * invOther);
            const Vec3 rel = v - vo;
            const Vec3 vt = rel - n * glm::dot(rel, n);
            const float lt = glm::length(vt);
            if (lt > 1e-7f) {
              const float jt = std::min(lt / (invMass + invOther), kFriction * jn);
              v -= vt * (jt * invMass / lt);
              vo += vt * (jt * invOther / lt);
            }
            v *= keep;
            if (ob) ob->velocity_ = vo;
          }
          touched = true;
        });
      }
      if (!touched) break;
    }
  }
  node->SetPosition(pos);
  // Later bodies this step meet this one where it now is; the refresh after
  // the bodies moved makes these entries again from the object's pose.
  for (size_t k = 0; k < own.size(); ++k) {
    Entry& e = entries_[static_cast<size_t>(own[k])];
    e.shape = shapes[k];
    e.seen = kStale;
  }
  touched_ = true;
  body.velocity_ = v;
}

void PhysicsWorld::DetectTriggers() {
  std::vector<Pair> now;
  if (!pairsStale_) {
    // Nothing that decides an overlap changed since the last step: the same pairs stay.
    now = pairs_;
  } else {
    // A few movers among many still colliders: only the movers look again.
    if (pairsFull_ || remade_.size() * 4 > entries_.size())
      FindPairs(now);
    else
      UpdatePairs(now);
    pairsStale_ = false;
  }
  if (pairsFull_) {
    // A removal may have moved entries: the list's indices no longer hold.
    for (Entry& e : entries_) e.remade = false;
  } else {
    for (int i : remade_) entries_[static_cast<size_t>(i)].remade = false;
  }
  pairsFull_ = false;
  remade_.clear();
  Sweep(now);
}

void PhysicsWorld::UpdatePairs(std::vector<Pair>& now) const {
  for (const Pair& p : pairs_) {
    const Collider* a = p.a.get();
    const Collider* b = p.b.get();
    if (!a || !b || a->slot_ < 0 || b->slot_ < 0) {
      // Not expected (removal finds all pairs again), but then do just that.
      now.clear();
      FindPairs(now);
      return;
    }
    if (!entries_[static_cast<size_t>(a->slot_)].remade && !entries_[static_cast<size_t>(b->slot_)].remade)
      now.push_back(p);
  }
  for (int ri : remade_) {
    const size_t i = static_cast<size_t>(ri);
    const Entry& m = entries_[i];
    if (m.inert) continue;
    QueryBox(m.shape.bounds, [&](int jj) {
      const size_t j = static_cast<size_t>(jj);
      const Entry& o = entries_[j];
      if (j == i || (!m.trigger && !o.trigger)) return;
      if (o.remade && j < i) return;  // found from j's side
      // The same tests in the same order as FindPairs, which asks from the
      // trigger (the earlier one of two triggers).
      const bool mFirst = m.trigger && (!o.trigger || i < j);
      const Entry& e = mFirst ? m : o;
      const Entry& f = mFirst ? o : m;
      if (f.node == e.node || (e.body && e.body == f.body)) return;
      if (!(layerMatrix_[e.layer] & (1u << f.layer))) return;
      Vec3 n;
      float depth;
      if (!phys::Penetration(e.shape, f.shape, n, depth)) return;
      const bool eOlder = e.id < f.id;
      const uint64_t key = eOlder ? (uint64_t(e.id) << 32 | f.id) : (uint64_t(f.id) << 32 | e.id);
      now.push_back(Pair{key, eOlder ? e.collider : f.collider, eOlder ? f.collider : e.collider});
    });
  }
  std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::FindPairs(std::vector<Pair>& now) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.trigger || e.inert) continue;
    QueryBox(e.shape.bounds, [&](int j) {
      const Entry& o = entries_[static_cast<size_t>(j)];
      if (static_cast<size_t>(j) == i || (o.trigger && static_cast<size_t>(j) < i)) return;
      if (o.node == e.node || (e.body && e.body == o.body)) return;
      if (!(layerMatrix_[e.layer] & (1u << o.layer))) return;
      Vec3 n;
      float depth;
      if (!phys::Penetration(e.shape, o.shape, n, depth)) return;
      const bool eOlder = e.id < o.id;
      const uint64_t key = eOlder ? (uint64_t(e.id) << 32 | o.id) : (uint64_t(o.id) << 32 | e.id);
      now.push_back(Pair{key, eOlder ? e.collider : o.collider, eOlder ? o.collider : e.collider});
    });
  }
  std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Sweep(std::vector<Pair>& now) {
  struct Event {
    Contact kind;
    uint64_t key;
    Handle<Collider> a, b;
  };
  std::vector<Event> exits, enters, stays;
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < now.size()) {
    if (j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key)) {
      exits.push_back({Contact::Exit, pairs_[i].key, pairs_[i].a, pairs_[i].b});
      ++i;
    } else if (i == pairs_.size() || now[j].key < pairs_[i].key) {
      enters.push_back({Contact::Enter, now[j].key, now[j].a, now[j].b});
      ++j;
    } else {
      stays.push_back({Contact::Stay, now[j].key, now[j].a, now[j].b});
      ++i;
      ++j;
    }
  }
  pairs_ = std::move(now);

  for (auto* list : {&exits, &enters, &stays})
    for (auto& ev : *list) {
      if (!ev.a || !ev.b) continue;
      // A callback may have ended this overlap already (and sent its exit).
      if (ev.kind != Contact::Exit && !PairLive(ev.key)) continue;
      Deliver(ev.kind, ev.a.get(), ev.b.get());
    }
}

int PhysicsWorld::triggerPairCount() const { return static_cast<int>(pairs_.size()); }

bool PhysicsWorld::PairLive(uint64_t key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key;
}

void PhysicsWorld::Deliver(Contact kind, Collider* a, Collider* b) {
  if (kind == Contact::Stay) {
    // Most pairs stay every step; most components don't listen to that.
    auto listens = [](const Collider* c) {
      for (auto& e : c->node()->entries())
        if (detail::CallsTriggerStay(e.comp->typeId())) return true;
      return false;
    };
    if (!listens(a) && !listens(b)) return;
  }
  Handle<Collider> ha(a), hb(b);
  const uint64_t idA = a->physicsId_, idB = b->physicsId_;
  const uint64_t key = idA < idB ? (idA << 32 | idB) : (idB << 32 | idA);
  auto callOn = [&](Collider* self, Collider* other) {
    std::vector<Handle<Component>> comps;
    for (auto& e : self->node()->entries()) comps.emplace_back(e.comp.get());
    for (auto& h : comps) {
      if (!ha || !hb) return;
      if (kind != Contact::Exit && !PairLive(key)) return;
      Component* c = h.get();
      if (!c || !c->state().awoken || c->state().destroyed || !c->isActiveAndEnabled()) continue;
      switch (kind) {
        case Contact::Enter: c->OnTriggerEnter(*other); break;
        case Contact::Stay: c->OnTriggerStay(*other); break;
        case Contact::Exit: c->OnTriggerExit(*other); break;
      }
    }
  };
  callOn(a, b);
  callOn(b, a);
}

// ---------------------------------------------------------------- facade

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask, bool hitTriggers) {
  return World::Current().GetService<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return World::Current().GetService<PhysicsWorld>().Raycast(ray, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  return World::Current().GetService<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, layerMask,
                                                                hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
  return World::Current().GetService<PhysicsWorld>().OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World::Current().GetService<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return World::Current().GetService<PhysicsWorld>().GetIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() { return World::Current().GetService<PhysicsWorld>().gravity; }

void Physics::SetGravity(const Vec3& g) { World::Current().GetService<PhysicsWorld>().gravity = g; }

}  // namespace eng
