#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

EventSystem::EventSystem(World& world) : world_(world) {
  systems_.push_back(world.AddSystem(World::Phase::Input, [this] { Process(); }));
  systems_.push_back(world.AddSystem(World::Phase::Draw, [this] { Draw(); }));
}

EventSystem::~EventSystem() {
  for (int id : systems_) world_.RemoveSystem(id);
}

// ---------------------------------------------------------------- canvases

int EventSystem::RegisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
  canvases_.emplace_back(c);
  return nextRegistration_++;
}

void EventSystem::UnregisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
}

std::vector<Canvas*> EventSystem::canvases() const {
  struct Entry {
    Canvas* c;
    std::tuple<int, float, int, float, int> key;
  };
  std::vector<Entry> list;
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const Camera* cam = c->eventCamera();
    if (!cam) {
      list.push_back({c, {1, 0.0f, c->sortingOrder, 0.0f, c->registrationIndex()}});
    } else {
      const float dist = glm::length(c->node()->position() - cam->node()->position());
      list.push_back({c, {0, cam->depth, c->sortingOrder, -dist, c->registrationIndex()}});
    }
  }
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<Canvas*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.c);
  return out;
}

void EventSystem::UpdateLayout() {
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) c->Refresh();
}

void EventSystem::QueueRebuild(MeshGraphic* g) { rebuild_.emplace_back(g); }

void EventSystem::Draw() {
  UpdateLayout();
  // Objects moved under new parents or copied this frame take their anchors.
  for (Canvas* c : canvases())
    if (RectTransform* rt = FindRect(*c->node())) rt->SyncTree();
  auto pending = std::move(rebuild_);
  rebuild_.clear();
  for (auto& h : pending)
    if (MeshGraphic* g = h.get(); g && g->dirty() && g->isActiveAndEnabled()) g->Rebuild();
}

// ---------------------------------------------------------------- raycast

namespace {

struct Cast {
  glm::vec2 screen;
  const Camera* cam;
  const Node* canvasRoot;
  int sortingOrder;
  int order = 0;
  std::vector<RaycastResult>* out;
};

// Whether the graphics above n accept the point.
bool AncestorsAccept(const Node& n, const Cast& c) {
  if (&n == c.canvasRoot) return true;
  for (const Node* a = n.parent(); a; a = a->parent()) {
    if (RectTransform* rt = FindRect(*a))
      if (Graphic* g = rt->graphic(); g && g->enabled() && !g->IsRaycastLocationValid(c.screen, c.cam)) return false;
    if (a == c.canvasRoot) break;
  }
  return true;
}

// Visits n with the ray in n's parent space; ps, pp: the parent rectangle's size and pivot.
void Visit(Node& n, glm::vec3 o, glm::vec3 d, glm::vec2 ps, glm::vec2 pp, bool blocks, Cast& c) {
  if (!n.activeSelf()) return;
  RectTransform* rt = FindRect(n);
  if (rt) rt->SyncTo(ps, pp);
  const glm::vec3 s = n.localScale();
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return;  // collapsed: nothing below can be hit
  o -= n.localPosition();
  const glm::quat q = n.localRotation();
  if (q.w != 1.0f) {
    const glm::quat iq = glm::conjugate(q);
    o = iq * o;
    d = iq * d;
  }
  if (s != glm::vec3(1.0f)) {
    o /= s;
    d /= s;
  }
  glm::vec2 size(0.0f), pivot(0.5f);
  if (rt) {
    size = ps * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
    pivot = rt->pivot();
    if (auto* g = static_cast<CanvasGroup*>(rt->groupComponent()); g && g->enabled())
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
    auto* gr = static_cast<Graphic*>(rt->graphicComponent());
    const bool hitTest = gr && gr->raycastTarget && blocks && gr->enabled();
    const Component* mask = rt->maskComponent();
    const bool masks = mask && mask->enabled();
    if (hitTest || masks) {
      bool inside = false;
      float t = 0.0f;
      if (std::fabs(d.z) > 1e-30f) {
        t = -o.z / d.z;
        const glm::vec2 p(o.x + t * d.x, o.y + t * d.y);
        const glm::vec2 lo = -pivot * size;
        inside = t >= 0.0f && p.x >= lo.x && p.y >= lo.y && p.x <= lo.x + size.x && p.y <= lo.y + size.y;
      }
      const int order = c.order++;
      if (hitTest && inside && gr->IsRaycastLocationValid(c.screen, c.cam) && AncestorsAccept(n, c)) {
        RaycastResult r;
        r.node = &n;
        r.graphic = gr;
        r.distance = t;
        r.sortingOrder = c.sortingOrder;
        r.depth = order;
        r.screenPosition = c.screen;
        c.out->push_back(std::move(r));
      }
      if (masks && !inside) return;
    }
  }
  for (auto& child : n.children()) Visit(*child, o, d, size, pivot, blocks, c);
}

}  // namespace

void EventSystem::CastCanvas(Canvas& canvas, glm::vec2 screen, std::vector<RaycastResult>& out) {
  Node* root = canvas.node();
  Cast c{screen, canvas.eventCamera(), root, canvas.sortingOrder, 0, &out};
  const Ray ray = RectTransform::ScreenRay(screen, c.cam);
  glm::vec3 o = ray.origin, d = ray.direction;
  glm::vec2 ps(0.0f), pp(0.5f);
  if (Node* parent = root->parent()) {
    const Mat4 inv = parent->worldToLocal();
    o = glm::vec3(inv * glm::vec4(o, 1.0f));
    d = glm::vec3(inv * glm::vec4(d, 0.0f));
    if (RectTransform* pr = FindRect(*parent)) {
      ps = pr->size();
      pp = pr->pivot();
    }
  }
  bool blocks = true;
  for (const Node* a = root->parent(); a; a = a->parent())
    for (CanvasGroup* g : a->GetComponents<CanvasGroup>())
      if (g->enabled()) blocks = blocks && g->blocksRaycasts;
  const size_t first = out.size();
  Visit(*root, o, d, ps, pp, blocks, c);
  std::reverse(out.begin() + static_cast<long>(first), out.end());  // topmost first within the canvas
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  UpdateLayout();
  const auto list = canvases();
  // Front to back: the last canvas drawn is on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) CastCanvas(**it, screen, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<RaycastResult> out;
  RaycastAll(screen, out);
  return out;
}

// ---------------------------------------------------------------- dispatch

void EventSystem::SetSelectedGameObject(Node* node) {
  if (selected_.get() == node) return;
  Node* old = selected_.get();
  selected_ = node;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (node && selected_.get() == node) Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
  const Input& in = world_.input();
  const glm::vec2 pos = in.pointerPosition();
  pointer_.position = pos;
  pointer_.delta = pos - lastPosition_;
  pointer_.used = false;
  RaycastAll(pos, hits_);
  pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  Node* over = hits_.empty() ? nullptr : hits_.front().node.get();
  HandleEnterExit(over);
  if (in.pointerDown()) Press(over);
  if (pointer_.pointerDrag && (in.pointerHeld() || in.pointerUp())) DragStep();
  if (in.pointerUp()) Release(over);
  lastPosition_ = pos;
}

void EventSystem::HandleEnterExit(Node* over) {
  std::vector<Node*> chain;
  for (Node* n = over; n; n = n->parent()) chain.push_back(n);
  auto inChain = [&](Node* n) { return std::find(chain.begin(), chain.end(), n) != chain.end(); };
  std::vector<Handle<Node>> old = std::move(hovered_);
  hovered_.clear();
  pointer_.pointerEnter = over;
  for (auto& h : old)
    if (Node* n = h.get(); n && !inChain(n))
      Execute<IPointerExitHandler>(n, [this](IPointerExitHandler& e) { e.OnPointerExit(pointer_); });
  for (Node* n : chain) {
    const bool was = std::any_of(old.begin(), old.end(), [n](const Handle<Node>& h) { return h.get() == n; });
    if (!was) Execute<IPointerEnterHandler>(n, [this](IPointerEnterHandler& e) { e.OnPointerEnter(pointer_); });
  }
  for (Node* n : chain) hovered_.emplace_back(n);
}

void EventSystem::Press(Node* over) {
  PointerEventData& e = pointer_;
  e.pressPosition = e.position;
  e.delta = glm::vec2(0.0f);
  e.eligibleForClick = true;
  e.dragging = false;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  // Pressing anything but the selected control deselects it (an input field ends its edit).
  SetSelectedGameObject(GetEventHandler<ISelectHandler>(over));
  Node* press = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!press) press = GetEventHandler<IPointerClickHandler>(over);
  e.pointerPress = press;
  e.rawPointerPress = over;
  Node* drag = GetEventHandler<IDragHandler>(over);
  e.pointerDrag = drag;
  if (drag)
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::DragStep() {
  PointerEventData& e = pointer_;
  const glm::vec2 moved = e.position - e.pressPosition;
  if (!e.dragging && glm::dot(moved, moved) >= static_cast<float>(pixelDragThreshold * pixelDragThreshold)) {
    Execute<IBeginDragHandler>(e.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // A drag taken by another object cancels the press: no click.
    if (e.pointerPress.get() != e.pointerDrag.get()) {
      Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
    }
  }
  if (e.dragging && e.delta != glm::vec2(0.0f))
    Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Node* over) {
  PointerEventData& e = pointer_;
  Node* press = e.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  Node* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  if (press && press == clickHandler && e.eligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (e.dragging) {
    ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  if (e.dragging)
    Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.dragging = false;
  e.eligibleForClick = false;
}

}  // namespace eng
