#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/core/TypeId.h"

namespace eng {

// ---------------------------------------------------------------- liveness

namespace detail {
CloneRemap*& ActiveCloneRemap() {
  static CloneRemap* active = nullptr;
  return active;
}
Life* LifeOf(const Node* n) { return n ? n->life() : nullptr; }
Life* LifeOf(const Component* c) { return c ? c->life() : nullptr; }
Component* AsComponent(void* self) { return static_cast<Component*>(self); }
}  // namespace detail

// ---------------------------------------------------------------- component

namespace {
// Freed components' memory by size in steps of kGrain bytes, each block's
// first word linking to the next; larger ones go back to the heap.
constexpr size_t kGrain = 16;
constexpr size_t kBuckets = 64;
void* g_freeComponents[kBuckets] = {};
}  // namespace

void* Component::operator new(size_t size) {
#if !DINO_LIFE_NO_POOL
  const size_t bucket = (size + kGrain - 1) / kGrain;
  if (bucket < kBuckets) {
    if (void* p = g_freeComponents[bucket]) {
      g_freeComponents[bucket] = *static_cast<void**>(p);
      return p;
    }
    return ::operator new(bucket * kGrain);  // any size of the bucket fits it later
  }
#endif
  return ::operator new(size);
}

void Component::operator delete(void* p, [[maybe_unused]] size_t size) {
  if (!p) return;
#if !DINO_LIFE_NO_POOL
  const size_t bucket = (size + kGrain - 1) / kGrain;
  if (bucket < kBuckets) {
    *static_cast<void**>(p) = g_freeComponents[bucket];
    g_freeComponents[bucket] = p;
    return;
  }
#endif
  ::operator delete(p);  // unsized: clang leaves sized deallocation off by default
}

Component::Component() : life_(Life::Make(this, false)) {}
Component::Component(const Component& other) : life_(Life::Make(this, false)), enabled_(other.enabled_) {}
Component::~Component() {
  life_->alive = false;
  Life::Release(life_);
}

World& Component::world() const { return *node_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && node_ && !state_.destroyed && node_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!node_ || !node_->world() || node_->isPrototype() || !node_->activeInHierarchy()) return;
  if (on)
    node_->world()->Activate(this);
  else
    node_->world()->Deactivate(this);
}

const char* Component::TypeName() const { return typeid(*this).name(); }

// ---------------------------------------------------------------- euler

Quat EulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

static float Wrap360(float a) {
  float w = std::fmod(a, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  // Values a hair below 360 come from rounding; they read as 0.
  if (360.0f - w < 1e-4f) w = 0.0f;
  if (w < 1e-4f) w = 0.0f;
  return w;
}

Vec3 QuatToEuler(const Quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // R = Ry * Rx * Rz. Column-major: m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (sx > 0.9999f || sx < -0.9999f) {
    // Looking straight up or down: put all yaw into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  } else {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

// ---------------------------------------------------------------- node

namespace {
// Freed objects' memory, each block's first word linking to the next.
void* g_freeNodes = nullptr;
}  // namespace

void* Node::operator new(size_t size) {
#if !DINO_LIFE_NO_POOL
  if (size == sizeof(Node) && g_freeNodes) {
    void* p = g_freeNodes;
    g_freeNodes = *static_cast<void**>(p);
    return p;
  }
#endif
  return ::operator new(size);
}

void Node::operator delete(void* p, [[maybe_unused]] size_t size) {
  if (!p) return;
#if !DINO_LIFE_NO_POOL
  if (size == sizeof(Node)) {
    *static_cast<void**>(p) = g_freeNodes;
    g_freeNodes = p;
    return;
  }
#endif
  ::operator delete(p);  // unsized: clang leaves sized deallocation off by default
}

size_t Node::ReleaseSpareMemory() {
  size_t bytes = 0;
  while (void* p = g_freeNodes) {
    g_freeNodes = *static_cast<void**>(p);
    ::operator delete(p);
    bytes += sizeof(Node);
  }
  for (size_t b = 0; b < kBuckets; ++b)
    while (void* p = g_freeComponents[b]) {
      g_freeComponents[b] = *static_cast<void**>(p);
      ::operator delete(p);
      bytes += b * kGrain;
    }
  while (Life* l = Life::freeList) {
    Life::freeList = l->nextFree;
    delete l;
    bytes += sizeof(Life);
  }
  return bytes;
}

Node::Node(std::string name) : name_(std::move(name)), life_(Life::Make(this, true)) {}

Node::Node(ShapeOf shape)
    : name_(shape.src.name_),
      tag_(shape.src.tag_),
      layer_(shape.src.layer_),
      activeSelf_(shape.src.activeSelf_),
      life_(Life::Make(this, true)),
      localPos_(shape.src.localPos_),
      localRot_(shape.src.localRot_),
      localScale_(shape.src.localScale_) {}

Node::~Node() {
  // Children and components go first so their handles to us still read alive
  // in their destructors, then ours reads none.
  rect_ = nullptr;
  components_.clear();
  children_.clear();
  life_->alive = false;
  Life::Release(life_);
}

void Node::SetLayer(int l) {
  if (l < 0 || l > 31) {
    Log::Warning(Str("layer ", l, " out of range on ", name_, "; kept ", layer_));
    return;
  }
  if (l == layer_) return;
  layer_ = l;
  // Physics filters by layer: its cache must look again.
  NoteSubtreeChange();
  changeStamp_ = transformStamp_;
}

bool Node::CheckActiveInHierarchy() const {
  const bool on = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
  activeCheckedAt_ = activeStamp_;
  activeCached_ = on;
  return on;
}

void Node::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // What is shown and laid out changed: caches keyed on the stamp look again.
  NoteSubtreeChange();
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  NoteActiveChange();
  if (parentActive && world_ && !prototype_) PropagateActive(on);
}

void Node::PropagateActive(bool nowActive) {
  if (destroyed_ && nowActive) return;
  // Copy: a callback may add components or children.
  std::vector<Component*> comps;
  for (auto& e : components_) comps.push_back(e.comp.get());
  for (Component* c : comps) {
    if (nowActive)
      world_->Activate(c);
    else
      world_->Deactivate(c);
  }
  std::vector<Handle<Node>> kids;
  for (auto& k : children_) kids.emplace_back(k.get());
  for (auto& k : kids) {
    Node* child = k.get();
    if (!child || !child->activeSelf_) continue;
    // A callback may have changed our state again; only go on while it holds.
    if (activeInHierarchy() != nowActive) break;
    child->PropagateActive(nowActive);
  }
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::child(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& k : cur->children_)
      if (k->name_ == part) {
        next = k.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur == this ? nullptr : cur);
}

int Node::siblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (world_) {
    auto& roots = world_->roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int i) {
  auto* list = parent_ ? &parent_->children_ : (world_ ? &world_->mutableRoots() : nullptr);
  if (!list) return;
  const int from = siblingIndex();
  auto moved = std::move((*list)[static_cast<size_t>(from)]);
  list->erase(list->begin() + from);
  i = std::clamp(i, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + i, std::move(moved));
  if (parent_) parent_->NoteSubtreeChange();
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetWorldRecursive(World* w, bool prototype) {
  world_ = w;
  prototype_ = prototype;
  for (auto& k : children_) k->SetWorldRecursive(w, prototype);
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error(Str("cannot parent ", name_, " under its own descendant ", newParent->name_));
    return;
  }
  const bool wasActive = activeInHierarchy();
  // The world pose is worked out only when it is to be kept.
  Vec3 wp{0.0f};
  Quat wr{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 ws{1.0f};
  if (keepWorld) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }

  std::unique_ptr<Node> self;
  NoteHierarchyChange();
  if (parent_) parent_->NoteSubtreeChange();  // the old tree lost a subtree
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    self = std::move(*it);
    list.erase(it);
  } else if (world_) {
    self = world_->TakeRoot(this);
  }
  if (!self) {
    Log::Error(Str("SetParent on an object nobody owns: ", name_));
    return;
  }
  parent_ = newParent;
  NoteActiveChange();
  MarkMoved();
  // Went stale now even when it already was (the pose was not read above).
  changeStamp_ = transformStamp_;
  if (newParent) {
    if (newParent->world_ != world_ || newParent->prototype_ != prototype_)
      SetWorldRecursive(newParent->world_, newParent->prototype_);
    newParent->children_.push_back(std::move(self));
  } else if (world_) {
    sceneIndex_ = world_->activeScene();
    world_->AddRoot(std::move(self));
  }
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  const bool nowActive = activeInHierarchy();
  if (world_ && !prototype_ && wasActive != nowActive && activeSelf_) PropagateActive(nowActive);
}

Node* Node::CreateChild(std::string name) {
  auto n = std::make_unique<Node>(std::move(name));
  Node* raw = n.get();
  raw->parent_ = this;
  raw->world_ = world_;
  raw->prototype_ = prototype_;
  children_.push_back(std::move(n));
  raw->NoteSubtreeChange();
  return raw;
}

// ---------------------------------------------------------------- transform

void Node::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  inverseStale_ = true;
  changeStamp_ = transformStamp_;
  for (auto& k : children_) k->MarkWorldStale();
}

void Node::UpdateWorld() const {
  // Same products, in the same order, as walking the chain on every call.
  const Mat4 m = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
                 glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    if (parent_->worldStale_) parent_->UpdateWorld();
    worldMatrix_ = parent_->worldMatrix_ * m;
    worldRot_ = parent_->worldRot_ * localRot_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldMatrix_ = m;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
  inverseStale_ = true;
}

Mat4 Node::localToWorld() const {
  if (worldStale_) UpdateWorld();
  return worldMatrix_;
}

Mat4 Node::worldToLocal() const {
  if (worldStale_) UpdateWorld();
  if (inverseStale_) {
    inverseMatrix_ = glm::inverse(worldMatrix_);
    inverseStale_ = false;
  }
  return inverseMatrix_;
}

Vec3 Node::position() const {
  return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPos_, 1.0f)) : localPos_;
}

void Node::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

Quat Node::rotation() const {
  if (worldStale_) UpdateWorld();
  return worldRot_;
}

void Node::SetRotation(const Quat& q) {
  if (!parent_ && q == localRot_) return;
  SetLocalRotationExact(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

Vec3 Node::lossyScale() const {
  if (worldStale_) UpdateWorld();
  return worldScale_;
}

Vec3 Node::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Node::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Node::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Node::TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Node::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
Vec3 Node::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Node::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Node::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 upHint = worldUp;
  if (std::abs(glm::dot(f, glm::normalize(upHint))) > 0.9999f) upHint = Vec3(0, 0, 1);
  const Vec3 r = glm::normalize(glm::cross(upHint, f));
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  SetRotation(glm::quat_cast(m));
}

void Node::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = EulerToQuat(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotationExact(glm::normalize(localRot_ * q));
  else
    SetRotation(q * rotation());
}

void Node::Rotate(const Vec3& axis, float degrees, Space space) {
  if (glm::length(axis) < 1e-9f) return;
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self)
    SetLocalRotationExact(glm::normalize(localRot_ * q));
  else
    SetRotation(q * rotation());
}

void Node::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// ---------------------------------------------------------------- components

void Node::Attach(std::unique_ptr<Component> c, CloneFn fn, std::type_index type) {
  Component* raw = c.get();
  raw->node_ = this;
  NoteHierarchyChange();
  components_.push_back(Entry{std::move(c), fn, type});
  NoteAttached(raw);
  detail::NoteIfHearsHover(raw, raw->typeId_);
  if (world_ && !prototype_) world_->OnComponentAttached(raw);
}

std::vector<Component*> Node::GetAllComponents() const {
  std::vector<Component*> out;
  for (auto& e : components_)
    if (!e.comp->state_.destroyed) out.push_back(e.comp.get());
  return out;
}

void Node::RemoveComponent(Component* c, bool now) {
  if (!c) return;
  if (!now && world_ && !prototype_) {
    world_->Destroy(c);
    return;
  }
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].comp.get() == c) {
      if (world_ && !prototype_) {
        world_->Deactivate(c);
        if (c->state_.awoken && !c->state_.destroyed) {
          c->state_.destroyed = true;
          c->OnDestroy();
        }
      }
      c->state_.destroyed = true;
      c->life_->alive = false;
      NoteHierarchyChange();
      // The callback may have added components: find it again.
      for (size_t j = 0; j < components_.size(); ++j)
        if (components_[j].comp.get() == c) {
          components_.erase(components_.begin() + static_cast<long>(j));
          break;
        }
      if (rect_ == c) {
        rect_ = nullptr;
        NoteSubtreeChange();
        for (auto& e : components_) NoteAttached(e.comp.get());
      }
      return;
    }
}

bool Node::Walk(const std::function<bool(const Node&)>& fn) const {
  if (fn(*this)) return true;
  for (auto& k : children_)
    if (k->Walk(fn)) return true;
  return false;
}

}  // namespace eng
