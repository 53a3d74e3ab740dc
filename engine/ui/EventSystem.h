// EventSystem: the pointer over the UI. Per world (a Service), made on first use.
//
// Every frame, right after input is sampled (World::Phase::Input), it fits
// the root canvases to the screen and brings the layout up to date, casts
// the pointer into every canvas (on a frame with no press, release or drag,
// only while it may be over something that hears it enter or leave), and
// sends, in this order: pointer exit and enter (by hover, also while the
// pointer is held and after it is released, like a mouse), pointer down,
// begin drag / drag once the pointer moved pixelDragThreshold pixels from
// the press, pointer up, click (down and up on the same handler, no drag
// taken by another object), drop and end drag. Before drawing it brings the
// layout up to date and rebuilds dirty mesh graphics.
//
// A raycast returns every graphic under a screen point that catches the
// pointer, topmost first in draw order: overlay canvases above camera and
// world canvases; then higher sorting order; camera and world canvases by
// their camera's depth, then the nearer canvas; inside a canvas, later in
// the hierarchy (later siblings, children after parents) on top. A graphic
// catches the pointer when it and its object are active and enabled, its
// raycastTarget is set, no canvas group above blocks raycasts off, the point
// lies in its rectangle inside every mask above it, and it and the graphics
// above it accept the point (IsRaycastLocationValid).
// Depends on: World, Input, Canvas, RectTransform, Graphic, CanvasGroup, Mask.
#pragma once

#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ray.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Canvas;
class CanvasGroup;
class MeshGraphic;
class Camera;
class RectTransform;

class EventSystem : public Service {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;

  // The current world's event system.
  static EventSystem& current() { return World::Current().GetService<EventSystem>(); }

  int pixelDragThreshold = 10;  // pixels the pointer moves before a drag starts

  // Every element under the screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
  // The same into a list the caller keeps (no allocation once it has grown).
  void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);
  // True when any element caught the pointer this frame (see pointerHits).
  bool IsPointerOverGameObject() { return !pointerHits().empty(); }
  // What the pointer hit this frame, topmost first: as input was sampled, or,
  // on a frame that needed no cast then, as things stand at the first call.
  const std::vector<RaycastResult>& pointerHits();
  // The pointer's state as the handlers see it. On a frame that needed no
  // cast it is over nothing (pointerEnter and pointerCurrentRaycast empty).
  const PointerEventData& pointer() const { return pointer_; }

  // The selected control (the input field taking typed text), or nullptr.
  Node* selected() const { return selected_.get(); }
  // Selects a control (nullptr: none); the old one hears OnDeselect, the new OnSelect.
  void SetSelectedGameObject(Node* node);

  // Root canvases that are enabled, in draw order (first drawn first).
  std::vector<Canvas*> canvases() const;
  // Fits the root canvases to the screen and brings every rect transform up to date.
  void UpdateLayout();

  // Calls fn on each active, enabled component of n implementing I; returns
  // whether there was one.
  template <class I, class F>
  static bool Execute(Node* n, F&& fn);
  // The nearest object from n upwards with a component implementing I, or nullptr.
  template <class I>
  static Node* GetEventHandler(Node* n);
  // Execute on GetEventHandler<I>(n); returns the object that handled it.
  template <class I, class F>
  static Node* ExecuteHierarchy(Node* n, F&& fn) {
    Node* h = GetEventHandler<I>(n);
    if (h) Execute<I>(h, fn);
    return h;
  }

  // Internal: bounds of a canvas's elements in the canvas's own space, to skip
  // subtrees the pointer's ray cannot meet. They hold while the tree below the
  // canvas and its own rectangle stay the same: moving the canvas or the camera
  // (world-space labels over moving units) keeps them.
  struct CullEntry {
    const Node* node;  // in the order the raycast visits the tree
    glm::vec3 lo, hi;  // canvas-local box around every rect in the subtree
    int end;           // index just past the subtree
    glm::mat4 m;       // the object's space into the canvas's, when made
    glm::vec2 ps;      // the parent rectangle's size then
  };

  // Internal: one object the layout walk reached, with what it was given.
  struct LayoutEntry {
    const Node* node;
    glm::vec2 ps, pp;    // the parent rectangle's size and pivot
    bool chain, active;  // reached through rect parents; on an active object so far
    int end;             // index just past the subtree
  };

  // Internal: used by Canvas and MeshGraphic.
  int RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  void QueueRebuild(MeshGraphic* g);

 private:
  void Process();
  void Draw();
  void HandleEnterExit(Node* over);
  void Press(Node* over);
  void DragStep();
  void Release(Node* over);
  // Whether the groups above a canvas let its graphics catch the pointer.
  bool BlocksAbove(Canvas& canvas);
  // Whether anything in the canvas can catch the pointer, as far as groups tell.
  bool CanCatch(Canvas& canvas);
  // False when the ray misses every element of the canvas (by its bounds).
  bool MayHit(Canvas& c, const Ray& ray);
  // Adds the hits in one canvas, the ray being the pointer's through its camera
  // (only: in that object's subtree alone).
  void CastCanvas(Canvas& c, glm::vec2 screen, const Ray& ray, std::vector<RaycastResult>& out,
                  const Node* only = nullptr);
  // The raycast on the layout as it stands (EnsureLayout just ran).
  void CastPointer(glm::vec2 screen, std::vector<RaycastResult>& out);
  // Whether the pointer may be over anything that hears it enter or leave:
  // something in the subtree of such a component catches it.
  bool HoverMayReach(glm::vec2 screen);
  // The root canvases of roots_ in draw order (first drawn first).
  void SortInDrawOrder(std::vector<Canvas*>& list) const;
  // Fits the root canvases, then lays the trees out again when any
  // transform, hierarchy or rect setting changed since the last time; leaves
  // the enabled root canvases in roots_.
  void EnsureLayout();

  // What a root canvas's layout depends on: the tree below it, its own
  // rectangle and place, and the rectangle it sits in.
  struct LayoutKey {
    uint64_t inner = ~uint64_t(0);
    glm::vec2 parentSize{-1.0f}, parentPivot{-1.0f};
    bool rect = false;
    glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
    glm::vec3 position{0.0f};
    bool operator==(const LayoutKey&) const = default;
  };
  static LayoutKey LayoutKeyOf(const Node& root);

  struct CanvasCull {
    Handle<Canvas> canvas;
    std::vector<CullEntry> entries;
    uint64_t inner = ~uint64_t(0);  // newest subtree stamp among the canvas's children then
    glm::vec2 size{-1.0f}, pivot{-1.0f};  // the canvas's own rectangle then
    bool valid = false;
    uint64_t builtAt = 0;  // transform stamp when the bounds were made
    LayoutKey layout;  // after the last layout pass
    std::vector<LayoutEntry> layoutEntries;  // what that pass reached
    std::vector<LayoutEntry> layoutSpare;    // where the next pass lists it
    uint64_t layoutAt = 0;                   // transform stamp after it
    bool layoutValid = false;
    uint64_t rootStamp = ~uint64_t(0);       // the canvas's subtree stamp when the key was last read
    std::vector<Handle<CanvasGroup>> groupsAbove, groupsInside;  // groups on the ancestors; in the tree
    uint64_t groupsHierarchy = ~uint64_t(0);  // hierarchy stamp when they were found
    uint64_t groupsTree = ~uint64_t(0);       // newest stamp below the canvas when those inside were found
    const RectTransform* parentRect = nullptr;  // the parent's, while roots_ holds
  };
  // Finds the canvas groups above (and inside) a canvas again when they may have changed.
  void FindGroups(Canvas& canvas, CanvasCull& k, bool inside);
  // The per-canvas state (made on first use).
  CanvasCull& StateOf(Canvas& canvas);
  // Brings one root canvas's tree up to date.
  void LayoutCanvas(Canvas& canvas);
  CanvasCull& CullOf(Canvas& canvas);
  void BuildCull(Canvas& canvas, CanvasCull& cull);

  World& world_;
  std::vector<int> systems_;
  // Per-canvas state by canvas; an entry whose handle reads none belongs to a
  // destroyed canvas (its address may come back: StateOf starts it afresh).
  std::unordered_map<const Canvas*, CanvasCull> culls_;
  std::vector<Handle<Canvas>> canvases_;
  // The enabled root canvases in registration order, as the last EnsureLayout found them.
  std::vector<Canvas*> roots_;
  std::vector<CanvasCull*> rootStates_;  // each one's state, while roots_ holds
  // The transform, canvas and hierarchy stamps after the last whole layout pass.
  std::tuple<uint64_t, uint64_t, uint64_t> laidOutAt_{~uint64_t(0), 0, 0};
  // Rises with every canvas registered or gone; with the hierarchy stamp, when roots_ was made.
  uint64_t canvasesStamp_ = 0;
  std::pair<uint64_t, uint64_t> rootsAt_{~uint64_t(0), ~uint64_t(0)};
  // The same in draw order, for the cast (kept to reuse its storage).
  std::vector<Canvas*> drawOrder_;
  // The list being made while bounds are made again (kept to reuse its storage).
  std::vector<CullEntry> cullScratch_;
  // The draw order's sort keys (kept to reuse their storage).
  struct DrawKey {
    Canvas* c;
    std::tuple<int, float, int, float, int> key;
  };
  mutable std::vector<DrawKey> drawKeys_;
  // The pointer's ray through each camera this cast (kept to reuse its storage).
  std::vector<std::pair<const Camera*, Ray>> rays_;
  int nextRegistration_ = 0;
  std::vector<Handle<MeshGraphic>> rebuild_;
  std::vector<RaycastResult> hits_;
  bool castPending_ = false;  // this frame's cast was left out at input time
  std::vector<RaycastResult> hoverHits_;  // one canvas's hits, for HoverMayReach
  std::vector<Handle<Node>> hovered_;  // deepest first
  PointerEventData pointer_;
  glm::vec2 lastPosition_{0.0f};
  Handle<Node> selected_;
};

template <class I, class F>
bool EventSystem::Execute(Node* n, F&& fn) {
  if (!n || !n->activeInHierarchy()) return false;
  std::vector<Handle<Component>> found;
  for (auto& e : n->entries())
    if (Component* c = e.comp.get(); c->isActiveAndEnabled() && detail::CastComponent<I>(c, c->typeId()))
      found.emplace_back(c);
  for (auto& h : found)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) fn(*detail::CastComponent<I>(c, c->typeId()));
  return !found.empty();
}

template <class I>
Node* EventSystem::GetEventHandler(Node* n) {
  for (; n; n = n->parent()) {
    if (!n->activeInHierarchy()) continue;
    for (auto& e : n->entries())
      if (Component* c = e.comp.get(); c->isActiveAndEnabled() && detail::CastComponent<I>(c, c->typeId())) return n;
  }
  return nullptr;
}

}  // namespace eng
