// Node: a scene object with a name, tag, layer, active flag, transform,
// ordered children and components.
//
// The scene (World) owns root nodes; a node owns its children and components.
// Keep references through Handle<Node> / Handle<T>, never raw pointers.
// Transform: local position / rotation (quaternion) / scale relative to the
// parent; world values are derived. Euler angles are in degrees, applied in
// Z, X, Y order and read back in [0, 360).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class World;
class RectTransform;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// Half a turn in radians, for the code that turns and eases by angle.
inline constexpr float kPi = glm::pi<float>();

// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);

enum class Space { Self, World };

class Node {
 public:
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  explicit Node(std::string name = "Node");
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();
  // Objects come and go in bulk (template copies, pools): freed ones are kept
  // for the next (sanitizer builds use the plain heap, see Handle.h).
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  // Gives the memory kept for the next objects, components and lives back to
  // the heap (after a level's bulk has gone, so the heap can return its pages);
  // returns how many bytes. Lives still read by a handle are never kept, so
  // every handle keeps working.
  static size_t ReleaseSpareMemory();

  // ---- identity ----
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }  // 0..31
  void SetLayer(int l);
  World* world() const { return world_; }
  Life* life() const { return life_; }
  // True for template originals kept by Resources: never woken, never updated.
  bool isPrototype() const { return prototype_; }

  // ---- activation ----
  bool activeSelf() const { return activeSelf_; }
  // This object and every ancestor active. Kept per object until any active
  // flag or parent changes, so the checks while a copy wakes walk no chain.
  bool activeInHierarchy() const {
    if (activeCheckedAt_ == activeStamp_) return activeCached_;
    return CheckActiveInHierarchy();
  }
  // Rises whenever any object's own active flag or parent changes: a cached
  // active-in-hierarchy answer holds while it stays the same.
  static uint64_t activeStamp() { return activeStamp_; }
  // Sets the own active flag; wakes, enables or disables components as due.
  void SetActive(bool on);

  // ---- hierarchy ----
  Node* parent() const { return parent_; }
  Node* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index, or nullptr when out of range.
  Node* child(int i) const;
  // First direct child with the name, or a descendant by path "a/b".
  Node* Find(std::string_view path) const;
  // Index among the parent's children (or the scene's roots).
  int siblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Moves under a new parent (nullptr: scene root). With keepWorld the world
  // pose is kept, else the local values are kept.
  void SetParent(Node* newParent, bool keepWorld = true);
  // Creates an empty child object.
  Node* CreateChild(std::string name);
  bool IsChildOf(const Node* ancestor) const;

  // ---- transform ----
  // Setting a value equal to the current one changes nothing: no stamp, no
  // dirty mark, so caches of world poses stay valid.
  Vec3 localPosition() const { return localPos_; }
  void SetLocalPosition(const Vec3& p) {
    if (p == localPos_) return;
    localPos_ = p;
    MarkMoved();
  }
  Quat localRotation() const { return localRot_; }
  void SetLocalRotation(const Quat& q) {
    // The stored value given back (normalizing it again could move a last bit).
    if (q == localRot_) return;
    SetLocalRotationExact(glm::normalize(q));
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkMoved();
  }
  Vec3 localEulerAngles() const { return QuatToEuler(localRot_); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotationExact(EulerToQuat(e)); }

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
  // Product of the scales up the hierarchy (ignores skew).
  Vec3 lossyScale() const;

  Vec3 forward() const;  // +Z of the object in world space
  Vec3 right() const;    // +X
  Vec3 up() const;       // +Y
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  // Rotates so forward points at the target, with worldUp as up hint.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
  // Rotates by Euler angles in degrees, about its own axes or the world's.
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  // Rotates by an angle in degrees about an axis.
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void Translate(const Vec3& delta, Space space = Space::Self);
  // Rises with every transform, parent or layer change of any object; caches
  // of world poses (physics, splines, UI layout) compare it to know when to refresh.
  static uint64_t transformStamp() { return transformStamp_; }
  // The transform stamp at which this object's world pose last went stale
  // (its own change or an ancestor's); a cache that read the pose after that
  // knows it is still good while this value stays the same.
  uint64_t worldChangeStamp() const { return changeStamp_; }
  // The transform stamp of the latest change of pose, parent, children,
  // activation, layer or layout anywhere in this object's subtree (itself
  // included): a cache of a whole tree (UI layout, raycast bounds) compares it.
  uint64_t subtreeChangeStamp() const { return subtreeStamp_; }
  // Notes a change inside this object's subtree: raises the stamp and marks
  // the object and its ancestors. Layout components call it on their changes.
  void NoteSubtreeChange() {
    ++transformStamp_;
    for (Node* a = this; a; a = a->parent_) a->subtreeStamp_ = transformStamp_;
  }

  // Rises whenever an object gets a new parent or an object's list of
  // components changes: a cache of what lies above an object (is a canvas
  // the root one) holds while it stays the same.
  static uint64_t hierarchyStamp() { return hierarchyStamp_; }
  static void NoteHierarchyChange() { ++hierarchyStamp_; }

  // ---- components ----
  // Adds a component; it wakes at once when the object is active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->typeId_ = detail::TypeIdOf<T>();
    static const bool noted = (detail::NoteFrameCalls(raw->typeId_, detail::FrameCallsOf<T>()), true);
    (void)noted;
    Attach(std::move(c), &CloneAs<T>, std::type_index(typeid(T)));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& e : components_)
      if (auto* t = detail::CastComponent<T>(e.comp.get(), e.comp->typeId_); t && !e.comp->state_.destroyed)
        return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& e : components_)
      if (auto* t = detail::CastComponent<T>(e.comp.get(), e.comp->typeId_); t && !e.comp->state_.destroyed)
        out.push_back(t);
    return out;
  }
  // First on this object or a descendant (depth first); inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk([&](const Node& n) {
      if (!includeInactive && !n.activeInHierarchy()) return false;
      found = n.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk([&](const Node& n) {
      if (!includeInactive && !n.activeInHierarchy()) return false;
      for (T* t : n.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  // First on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  std::vector<Component*> GetAllComponents() const;
  // Removes a component at the end of the frame (now if `now`).
  void RemoveComponent(Component* c, bool now = false);

  // Visits this object and its descendants depth first; stops when fn returns true.
  bool Walk(const std::function<bool(const Node&)>& fn) const;

  // Internal: used by World and Resources.
  struct Entry {
    std::unique_ptr<Component> comp;
    CloneFn clone;
    std::type_index type;
  };
  const std::vector<Entry>& entries() const { return components_; }
  bool destroyed() const { return destroyed_; }
  // While the tree this object is in gets copied: the copy's number and this
  // object's counterpart in the copy (World's copy marks; stale numbers never match).
  struct CloneSlot {
    uint32_t mark = 0;
    Node* copy = nullptr;
  };
  CloneSlot& cloneSlot() const { return cloneSlot_; }
  // The object's rect transform component (UI), or nullptr; kept as it is
  // attached and removed so layout and raycasts need no search.
  Component* rectComponent() const { return rect_; }

 private:
  friend class World;
  friend class Component;
  friend class Resources;

  // Names the object whose own values (name, tag, layer, active flag, local
  // pose) a new object copies, without its children or components.
  struct ShapeOf {
    const Node& src;
  };
  explicit Node(ShapeOf shape);
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
  }
  void Attach(std::unique_ptr<Component> c, CloneFn fn, std::type_index type);
  // Notes a component just put in components_ (the rect transform slot).
  void NoteAttached(Component* c) {
    if (c->typeId_ == detail::TypeIdOf<RectTransform>() && !rect_) {
      rect_ = c;
      NoteSubtreeChange();
    }
  }
  void SetWorldRecursive(World* w, bool prototype);
  // Walks up (ancestors from their own caches) and keeps the answer.
  bool CheckActiveInHierarchy() const;
  static void NoteActiveChange() { ++activeStamp_; }
  // Runs wake / enable / disable after the hierarchy's active state changed.
  void PropagateActive(bool nowActive);
  // Stores a normalized local rotation, marking a change only when it differs.
  void SetLocalRotationExact(const Quat& q) {
    if (q == localRot_) return;
    localRot_ = q;
    MarkMoved();
  }
  // The own transform changed: raise the stamp and mark the subtree's world poses stale.
  void MarkMoved() {
    NoteSubtreeChange();
    MarkWorldStale();
  }
  // Marks this object's and its descendants' cached world poses stale. A stale
  // object's descendants are all stale already, so the walk stops there.
  void MarkWorldStale();
  // Brings the cached world pose up to date (parents first).
  void UpdateWorld() const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;   // destroy requested (removed at end of frame)
  bool prototype_ = false;
  bool keepAlive_ = false;   // survives scene loads (roots only)
  int sceneIndex_ = -1;      // build index of the scene that owns this root
  World* world_ = nullptr;
  Node* parent_ = nullptr;
  Life* life_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<Entry> components_;
  Component* rect_ = nullptr;  // first rect transform among components_
  mutable CloneSlot cloneSlot_;  // read with the lists above while a copy is made

  Vec3 localPos_{0.0f};
  Quat localRot_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // Cached world pose, valid while worldStale_ is false.
  mutable Mat4 worldMatrix_{1.0f};
  // Cached inverse of worldMatrix_, valid while inverseStale_ is false.
  mutable Mat4 inverseMatrix_{1.0f};
  // Cached world rotation (product of the local rotations up the hierarchy).
  mutable Quat worldRot_{1.0f, 0.0f, 0.0f, 0.0f};
  // Cached product of the local scales up the hierarchy.
  mutable Vec3 worldScale_{1.0f};
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  // Transform stamp when the world pose last went stale.
  uint64_t changeStamp_ = 0;
  // Transform stamp of the latest change in the subtree.
  uint64_t subtreeStamp_ = 0;
  inline static uint64_t transformStamp_ = 0;
  inline static uint64_t hierarchyStamp_ = 0;
  // Active-in-hierarchy answer, valid while activeCheckedAt_ equals activeStamp_.
  mutable uint64_t activeCheckedAt_ = 0;
  mutable bool activeCached_ = false;
  inline static uint64_t activeStamp_ = 1;
};

}  // namespace eng
