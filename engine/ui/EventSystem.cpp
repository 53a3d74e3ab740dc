#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/scene/Camera.h"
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
  ++canvasesStamp_;
  return nextRegistration_++;
}

void EventSystem::UnregisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
  ++canvasesStamp_;
}

void EventSystem::SortInDrawOrder(std::vector<Canvas*>& list) const {
  std::vector<DrawKey>& keyed = drawKeys_;
  keyed.clear();
  for (Canvas* c : list) {
    const Camera* cam = c->eventCamera();
    if (!cam) {
      keyed.push_back({c, {1, 0.0f, c->sortingOrder, 0.0f, c->registrationIndex()}});
    } else {
      const float dist = glm::length(c->node()->position() - cam->node()->position());
      keyed.push_back({c, {0, cam->depth, c->sortingOrder, -dist, c->registrationIndex()}});
    }
  }
  std::sort(keyed.begin(), keyed.end(), [](const DrawKey& a, const DrawKey& b) { return a.key < b.key; });
  for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].c;
}

std::vector<Canvas*> EventSystem::canvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  SortInDrawOrder(out);
  return out;
}

namespace {

// Copies the entries of a subtree, [at, its end), from the last walk's list
// to the end of the new one, where its indices move along.
template <class Entry>
void TakeSubtree(const std::vector<Entry>& old, int at, std::vector<Entry>& out) {
  const int shift = static_cast<int>(out.size()) - at;
  for (int k = at; k < old[static_cast<size_t>(at)].end; ++k) {
    out.push_back(old[static_cast<size_t>(k)]);
    out.back().end += shift;
  }
}

// The entry of child in the last walk's list, given where the entry of the
// child before it ended (at), while the lists still match; -1 once they don't.
template <class Entry>
int OldEntryOf(const std::vector<Entry>* old, int at, const Node& child) {
  if (at < 0 || static_cast<size_t>(at) >= old->size() || (*old)[static_cast<size_t>(at)].node != &child) return -1;
  return at;
}

// The layout walk, listing what it reached in walking order with what it was
// given: a subtree that has not changed since the last walk and is given the
// same again is passed over (bringing it up to date would change nothing).
struct SyncBuild {
  const std::vector<EventSystem::LayoutEntry>* old;  // the last walk's list, or null
  uint64_t since;                                    // transform stamp after it
  std::vector<EventSystem::LayoutEntry>* out;
};

// Brings n's rect transform up to date with its parent's rectangle (ps, pp),
// then its children: every rect reached through rect parents (active or not)
// and every one on an active object. oldAt: n's entry in the last walk's list, or -1.
void SyncWalk(Node& n, glm::vec2 ps, glm::vec2 pp, bool chain, bool active, int oldAt, SyncBuild& b) {
  std::vector<EventSystem::LayoutEntry>& out = *b.out;
  if (oldAt >= 0) {
    const auto& old = *b.old;
    const EventSystem::LayoutEntry& oe = old[static_cast<size_t>(oldAt)];
    if (n.subtreeChangeStamp() <= b.since && oe.ps == ps && oe.pp == pp && oe.chain == chain && oe.active == active) {
      TakeSubtree(old, oldAt, out);
      return;
    }
  }
  const size_t self = out.size();
  out.push_back({&n, ps, pp, chain, active, static_cast<int>(self) + 1});
  active = active && n.activeSelf();
  RectTransform* rt = FindRect(n);
  chain = chain && rt;
  if (!chain && !active) return;
  glm::vec2 size(0.0f), pivot(0.5f);
  if (rt) {
    rt->SyncTo(ps, pp);
    size = ps * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
    pivot = rt->pivot();
  }
  // The children's entries of the last walk follow n's, in order, while they match.
  const auto* old = b.old;
  int childOld = oldAt >= 0 && (*old)[static_cast<size_t>(oldAt)].node == &n ? oldAt + 1 : -1;
  for (auto& child : n.children()) {
    childOld = OldEntryOf(old, childOld, *child);
    SyncWalk(*child, size, pivot, chain, active, childOld, b);
    if (childOld >= 0) childOld = (*old)[static_cast<size_t>(childOld)].end;
  }
  out[self].end = static_cast<int>(out.size());
}

// The newest subtree stamp below a canvas's own object: changes of the canvas's
// own pose leave it, changes inside the tree raise it.
uint64_t InnerStamp(const Node& root) {
  uint64_t stamp = 0;
  for (auto& child : root.children()) stamp = std::max(stamp, child->subtreeChangeStamp());
  return stamp;
}

// The size and pivot of the rectangle a root canvas sits in (none: zero size).
void ParentFrame(const Node& root, glm::vec2& ps, glm::vec2& pp) {
  ps = glm::vec2(0.0f);
  pp = glm::vec2(0.5f);
  if (const Node* parent = root.parent())
    if (RectTransform* pr = FindRect(*parent)) {
      ps = pr->size();
      pp = pr->pivot();
    }
}

}  // namespace

EventSystem::LayoutKey EventSystem::LayoutKeyOf(const Node& root) {
  LayoutKey k;
  k.inner = InnerStamp(root);
  ParentFrame(root, k.parentSize, k.parentPivot);
  if (const RectTransform* rt = FindRect(root)) {
    k.rect = true;
    k.anchorMin = rt->anchorMin();
    k.anchorMax = rt->anchorMax();
    k.pivot = rt->pivot();
    k.sizeDelta = rt->sizeDelta();
  }
  k.position = root.localPosition();
  return k;
}

void EventSystem::LayoutCanvas(Canvas& c) {
  Node* root = c.node();
  glm::vec2 ps, pp;
  ParentFrame(*root, ps, pp);
  CanvasCull& k = StateOf(c);
  // The last list, when it still describes this tree, lets unchanged subtrees be.
  const bool reuse = k.layoutValid && !k.layoutEntries.empty() && k.layoutEntries.front().node == root;
  if (reuse) {
    // Made in the canvas's second list and swapped in: each canvas keeps storage of its own size.
    k.layoutSpare.clear();
    SyncBuild b{&k.layoutEntries, k.layoutAt, &k.layoutSpare};
    SyncWalk(*root, ps, pp, true, root->activeInHierarchy(), 0, b);
    k.layoutEntries.swap(k.layoutSpare);
  } else {
    k.layoutEntries.clear();
    SyncBuild b{nullptr, 0, &k.layoutEntries};
    SyncWalk(*root, ps, pp, true, root->activeInHierarchy(), -1, b);
  }
  // What the pass itself moved is laid out already.
  k.layoutAt = Node::transformStamp();
  k.layoutValid = true;
  k.layout = LayoutKeyOf(*root);
  k.rootStamp = root->subtreeChangeStamp();
}

void EventSystem::UpdateLayout() {
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) c->Refresh();
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) LayoutCanvas(*c);
}

void EventSystem::EnsureLayout() {
  // Fitting and laying out move rects only: which canvases are enabled and
  // which are roots stays as the first loop finds it. Both change only when a
  // canvas is enabled or disabled (it registers or leaves) or with the hierarchy.
  if (rootsAt_ != std::pair(canvasesStamp_, Node::hierarchyStamp())) {
    roots_.clear();
    for (auto& h : canvases_)
      if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) roots_.push_back(c);
    std::erase_if(roots_, [](Canvas* c) { return !c->isRootCanvas(); });
    rootsAt_ = {canvasesStamp_, Node::hierarchyStamp()};
    // Their states and the rectangles they sit in hold as long as the list: a
    // canvas that goes, or a parent or rect transform that changes, makes it anew.
    rootStates_.clear();
    for (Canvas* c : roots_) {
      CanvasCull& k = StateOf(*c);
      const Node* parent = c->node()->parent();
      k.parentRect = parent ? FindRect(*parent) : nullptr;
      rootStates_.push_back(&k);
    }
  }
  // A world-space canvas keeps the place and size it was given.
  for (Canvas* c : roots_)
    if (c->renderMode != Canvas::RenderMode::WorldSpace) c->Refresh();
  // Nothing moved or changed anywhere since the last pass (fitting the canvases
  // changed nothing either): every tree is as that pass left it.
  if (laidOutAt_ == std::tuple(Node::transformStamp(), canvasesStamp_, Node::hierarchyStamp())) return;
  // Only trees with a change since their last pass are laid out again: a
  // change inside, in the canvas's own rectangle or in the one above. Turning
  // the canvas (labels facing the camera) or moving what it hangs from (a
  // walking unit under its label) needs no pass.
  for (size_t i = 0; i < roots_.size(); ++i) {
    Canvas* c = roots_[i];
    CanvasCull& state = *rootStates_[i];
    const Node* root = c->node();
    // Nothing in or on the canvas changed, nor the rectangle above: the common case, cheaply.
    if (state.layoutValid && root->subtreeChangeStamp() == state.rootStamp) {
      if (!state.parentRect) {
        if (state.layout.parentSize == glm::vec2(0.0f) && state.layout.parentPivot == glm::vec2(0.5f)) continue;
      } else if (state.parentRect->size() == state.layout.parentSize &&
                 state.parentRect->pivot() == state.layout.parentPivot) {
        continue;
      }
    }
    LayoutKey& had = state.layout;
    LayoutKey now = LayoutKeyOf(*root);
    state.rootStamp = root->subtreeChangeStamp();
    if (had == now) continue;
    LayoutKey moved = had;
    moved.position = now.position;
    if (moved == now) {
      // Only the canvas itself was moved (a pooled screen that follows the
      // camera): its own anchored position follows, nothing below it changes.
      if (RectTransform* rt = FindRect(*root)) rt->SyncTo(now.parentSize, now.parentPivot);
      had = LayoutKeyOf(*root);
      state.rootStamp = root->subtreeChangeStamp();
      continue;
    }
    LayoutCanvas(*c);
  }
  laidOutAt_ = {Node::transformStamp(), canvasesStamp_, Node::hierarchyStamp()};
}

void EventSystem::QueueRebuild(MeshGraphic* g) { rebuild_.emplace_back(g); }

void EventSystem::Draw() {
  // Objects moved under new parents or copied this frame take their anchors.
  EnsureLayout();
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
  int order = 0;  // index of the next visited object, in visiting order
  std::vector<RaycastResult>* out;
  const std::vector<EventSystem::CullEntry>* cull = nullptr;  // null: visit everything
  glm::vec3 ro{0.0f}, rd{0.0f};  // the ray in the canvas's own space, for the bounds
  bool broken = false;  // the tree no longer matches the bounds
  // When set, only this object's subtree is cast (the walk goes down the path to it).
  const Node* only = nullptr;
};

// Whether n is in the subtree cast: the whole canvas, or only's.
bool InCast(const Cast& c, const Node& n) { return !c.only || n.IsChildOf(c.only); }
// Whether the walk goes on to child: always, unless it is on neither the way to only nor below it.
bool Wanted(const Cast& c, const Node& child) { return InCast(c, child) || c.only->IsChildOf(&child); }

// Whether the ray (o + t d, t >= 0) meets the box [lo, hi].
bool RayMeets(glm::vec3 o, glm::vec3 d, glm::vec3 lo, glm::vec3 hi) {
  float t0 = 0.0f, t1 = 3.0e38f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-30f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float a = (lo[i] - o[i]) * inv, b = (hi[i] - o[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool Meets(const Cast& c, const EventSystem::CullEntry& e) { return RayMeets(c.ro, c.rd, e.lo, e.hi); }

// Takes a ray from n's parent space into n's own; false when n is collapsed (a zero scale).
bool IntoLocal(const Node& n, glm::vec3& o, glm::vec3& d) {
  const glm::vec3 s = n.localScale();
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return false;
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
  return true;
}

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
void Visit(Node& n, glm::vec3 o, glm::vec3 d, glm::vec2 ps, glm::vec2 /*pp*/, bool blocks, Cast& c) {
  if (c.broken) return;
  const int self = c.order++;  // inactive objects take an index too, as in the bounds
  if (!n.activeSelf()) return;
  const EventSystem::CullEntry* ce = nullptr;
  if (c.cull) {
    if (static_cast<size_t>(self) >= c.cull->size() || (*c.cull)[static_cast<size_t>(self)].node != &n) {
      c.broken = true;  // changed without a stamp: the caller casts again without bounds
      return;
    }
    ce = &(*c.cull)[static_cast<size_t>(self)];
    if (!Meets(c, *ce)) {
      c.order = ce->end;
      return;
    }
  }
  RectTransform* rt = FindRect(n);
  if (!IntoLocal(n, o, d)) return;  // collapsed: nothing below can be hit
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
      const int order = self;
      if (hitTest && inside && InCast(c, n) && gr->IsRaycastLocationValid(c.screen, c.cam) &&
          AncestorsAccept(n, c)) {
        RaycastResult r;
        r.node = &n;
        r.graphic = gr;
        r.distance = t;
        r.sortingOrder = c.sortingOrder;
        r.depth = order;
        r.screenPosition = c.screen;
        c.out->push_back(std::move(r));
      }
      if (masks && !inside) {
        if (ce) c.order = ce->end;
        return;
      }
    }
  }
  if (!ce) {
    for (auto& child : n.children())
      if (Wanted(c, *child)) Visit(*child, o, d, size, pivot, blocks, c);
    return;
  }
  // With bounds: a child the point misses is passed over without reading it.
  const auto& cull = *c.cull;
  int j = self + 1;
  for (auto& child : n.children()) {
    if (static_cast<size_t>(j) >= cull.size() || cull[static_cast<size_t>(j)].node != child.get()) {
      c.broken = true;
      return;
    }
    const EventSystem::CullEntry& k = cull[static_cast<size_t>(j)];
    if (Meets(c, k) && Wanted(c, *child)) {
      c.order = j;
      Visit(*child, o, d, size, pivot, blocks, c);
      if (c.broken) return;
    }
    j = k.end;
  }
  c.order = ce->end;
}

// The bounds walk: the same objects in the same order as Visit, with the box
// in the canvas's space around each rect and its subtree. A subtree that has
// not changed since the last walk, under the same mapping and rectangle, is
// taken from that walk's list as it stands.
struct CullBuild {
  const std::vector<EventSystem::CullEntry>* old;  // the last walk's list, or null
  uint64_t since;                                  // transform stamp when it was made
  std::vector<EventSystem::CullEntry>* out;
};

// Visits n, whose own space maps into the canvas's by m, in a parent rectangle
// of size ps; oldAt: n's entry in the last walk's list, or -1.
void CullVisit(const Node& n, const Mat4& m, glm::vec2 ps, int oldAt, CullBuild& b) {
  std::vector<EventSystem::CullEntry>& out = *b.out;
  if (oldAt >= 0) {
    const auto& old = *b.old;
    const EventSystem::CullEntry& oe = old[static_cast<size_t>(oldAt)];
    if (n.subtreeChangeStamp() <= b.since && oe.ps == ps && oe.m == m) {
      TakeSubtree(old, oldAt, out);
      return;
    }
  }
  const size_t self = out.size();
  constexpr float kFar = 3.0e38f;
  // An inactive object is listed with empty bounds (never entered), its subtree not at all.
  out.push_back({&n, glm::vec3(kFar), glm::vec3(-kFar), static_cast<int>(self) + 1, m, ps});
  if (!n.activeSelf()) return;
  glm::vec3 lo(kFar), hi(-kFar);
  RectTransform* rt = FindRect(n);
  const glm::vec3 s = n.localScale();
  const bool collapsed = s.x == 0.0f || s.y == 0.0f || s.z == 0.0f;
  glm::vec2 size(0.0f);
  if (rt && !collapsed) {
    size = ps * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
    const glm::vec2 rlo = -rt->pivot() * size;
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 corner(k & 1 ? rlo.x + size.x : rlo.x, k & 2 ? rlo.y + size.y : rlo.y);
      const glm::vec3 p(m * glm::vec4(corner, 0.0f, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // A little room, so rounding never culls a point the exact test takes.
    const glm::vec3 pad = 1e-6f + 1e-4f * (hi - lo) + 1e-5f * glm::max(glm::abs(lo), glm::abs(hi));
    lo -= pad;
    hi += pad;
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(lo.z) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y) || !std::isfinite(hi.z)) {
      lo = glm::vec3(-kFar);
      hi = glm::vec3(kFar);
    }
  }
  if (!collapsed) {
    // The children's entries of the last walk follow n's, in order, while they match.
    const auto* old = b.old;
    int childOld = oldAt >= 0 && (*old)[static_cast<size_t>(oldAt)].node == &n ? oldAt + 1 : -1;
    for (auto& child : n.children()) {
      const Node& k = *child;
      childOld = OldEntryOf(old, childOld, k);
      const size_t at = out.size();
      const Mat4 km = m * glm::translate(Mat4(1.0f), k.localPosition()) * glm::mat4_cast(k.localRotation()) *
                      glm::scale(Mat4(1.0f), k.localScale());
      CullVisit(k, km, size, childOld, b);
      if (childOld >= 0) childOld = (*old)[static_cast<size_t>(childOld)].end;
      lo = glm::min(lo, out[at].lo);
      hi = glm::max(hi, out[at].hi);
    }
  }
  auto& e = out[self];
  e.lo = lo;
  e.hi = hi;
  e.end = static_cast<int>(out.size());
}

}  // namespace

EventSystem::CanvasCull& EventSystem::StateOf(Canvas& canvas) {
  // Entries stay where they are until their canvas is gone, so the canvas may keep its own.
  if (auto* k = static_cast<CanvasCull*>(canvas.eventState_.state); k && k->canvas.get() == &canvas) return *k;
  auto it = culls_.find(&canvas);
  if (it != culls_.end() && it->second.canvas.get() == &canvas) {
    canvas.eventState_.state = &it->second;
    return it->second;
  }
  if (it == culls_.end() && culls_.size() >= 2 * canvases_.size() + 16) {
    // Entries of destroyed canvases are never read again: drop them now and then.
    std::erase_if(culls_, [](const auto& k) { return !k.second.canvas; });
  }
  CanvasCull& k = culls_[&canvas];
  k = CanvasCull{};  // a new canvas, or a new one at a destroyed one's address
  k.canvas = &canvas;
  canvas.eventState_.state = &k;
  return k;
}

EventSystem::CanvasCull& EventSystem::CullOf(Canvas& canvas) {
  CanvasCull& cull = StateOf(canvas);
  const Node* root = canvas.node();
  glm::vec2 ps, pp;
  ParentFrame(*root, ps, pp);
  glm::vec2 size(0.0f), pivot(0.5f);
  if (RectTransform* rt = FindRect(*root)) {
    size = ps * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
    pivot = rt->pivot();
  }
  const uint64_t inner = InnerStamp(*root);
  if (!cull.valid || cull.inner != inner || cull.size != size || cull.pivot != pivot) {
    BuildCull(canvas, cull);
    cull.inner = inner;
    cull.size = size;
    cull.pivot = pivot;
  }
  return cull;
}

void EventSystem::BuildCull(Canvas& canvas, CanvasCull& cull) {
  Node* root = canvas.node();
  glm::vec2 ps, pp;
  ParentFrame(*root, ps, pp);
  // The last list, when it still describes this tree, lends its unchanged subtrees.
  const bool reuse = cull.valid && !cull.entries.empty() && cull.entries.front().node == root;
  if (reuse) {
    cullScratch_.clear();
    CullBuild b{&cull.entries, cull.builtAt, &cullScratch_};
    CullVisit(*root, Mat4(1.0f), ps, 0, b);
    cull.entries = cullScratch_;  // a copy: each canvas keeps storage of its own size
  } else {
    cull.entries.clear();
    CullBuild b{nullptr, 0, &cull.entries};
    CullVisit(*root, Mat4(1.0f), ps, -1, b);
  }
  cull.builtAt = Node::transformStamp();
  cull.valid = true;
}

namespace {

// Adds the canvas groups on n to out.
void GroupsOn(const Node& n, std::vector<Handle<CanvasGroup>>& out) {
  if (!FindRect(n)) return;  // a group brings a rect transform when it wakes
  for (auto& e : n.entries())
    if (auto* g = detail::CastComponent<CanvasGroup>(e.comp.get(), e.comp->typeId()); g && !e.comp->state().destroyed)
      out.emplace_back(g);
}

void GroupsBelow(const Node& n, std::vector<Handle<CanvasGroup>>& out) {
  GroupsOn(n, out);
  for (auto& child : n.children()) GroupsBelow(*child, out);
}

bool Counts(CanvasGroup* g) { return g && !g->state().destroyed && g->enabled(); }

}  // namespace

void EventSystem::FindGroups(Canvas& canvas, CanvasCull& k, bool inside) {
  // Which groups sit where changes only with parents and components (the
  // hierarchy stamp) or with the tree below the canvas; their switches are read each time.
  const Node* root = canvas.node();
  if (k.groupsHierarchy != Node::hierarchyStamp()) {
    k.groupsAbove.clear();
    for (const Node* a = root->parent(); a; a = a->parent()) GroupsOn(*a, k.groupsAbove);
    k.groupsHierarchy = Node::hierarchyStamp();
    k.groupsTree = ~uint64_t(0);
  }
  if (!inside) return;
  // The canvas's own groups go with its components; turning or moving it changes nothing here.
  if (const uint64_t inner = InnerStamp(*root); k.groupsTree != inner) {
    k.groupsInside.clear();
    GroupsBelow(*root, k.groupsInside);
    k.groupsTree = inner;
  }
}

bool EventSystem::BlocksAbove(Canvas& canvas) {
  CanvasCull& k = StateOf(canvas);
  FindGroups(canvas, k, false);
  for (const auto& h : k.groupsAbove)
    if (CanvasGroup* g = h.get(); Counts(g) && !g->blocksRaycasts) return false;
  return true;
}

bool EventSystem::CanCatch(Canvas& canvas) {
  if (BlocksAbove(canvas)) return true;
  // Under a group that catches nothing, unless a group inside ignores the groups above.
  CanvasCull& k = StateOf(canvas);
  FindGroups(canvas, k, true);
  for (const auto& h : k.groupsInside)
    if (CanvasGroup* g = h.get(); Counts(g) && g->ignoreParentGroups) return true;
  return false;
}

namespace {

// The world ray in the space of the canvas's parent (the world's for a top object).
void IntoParentSpace(const Node& root, const Ray& ray, glm::vec3& o, glm::vec3& d) {
  o = ray.origin;
  d = ray.direction;
  if (const Node* parent = root.parent()) {
    const Mat4 inv = parent->worldToLocal();
    o = glm::vec3(inv * glm::vec4(o, 1.0f));
    d = glm::vec3(inv * glm::vec4(d, 0.0f));
  }
}

}  // namespace

bool EventSystem::MayHit(Canvas& canvas, const Ray& ray) {
  const Node* root = canvas.node();
  glm::vec3 o, d;
  IntoParentSpace(*root, ray, o, d);
  if (!IntoLocal(*root, o, d)) return false;
  const CanvasCull& cull = CullOf(canvas);
  return !cull.valid || cull.entries.empty() || RayMeets(o, d, cull.entries.front().lo, cull.entries.front().hi);
}

void EventSystem::CastCanvas(Canvas& canvas, glm::vec2 screen, const Ray& ray, std::vector<RaycastResult>& out,
                             const Node* only) {
  Node* root = canvas.node();
  const bool blocks = BlocksAbove(canvas);
  Cast c{screen, canvas.eventCamera(), root, canvas.sortingOrder, 0, &out};
  c.only = only;
  glm::vec3 o, d;
  IntoParentSpace(*root, ray, o, d);
  glm::vec2 ps, pp;
  ParentFrame(*root, ps, pp);
  const size_t first = out.size();
  // One subtree is reached down its path, without the bounds (they would be made again for every change).
  CanvasCull* cull = only ? nullptr : &CullOf(canvas);
  c.cull = cull && cull->valid ? &cull->entries : nullptr;
  c.ro = o;
  c.rd = d;
  if (!IntoLocal(*root, c.ro, c.rd)) return;  // collapsed: nothing in it can be hit
  Visit(*root, o, d, ps, pp, blocks, c);
  if (c.broken) {
    // The tree changed in a way no stamp shows: cast it whole, and make the bounds anew next time.
    cull->valid = false;
    out.resize(first);
    c.cull = nullptr;
    c.broken = false;
    c.order = 0;
    Visit(*root, o, d, ps, pp, blocks, c);
  }
  std::reverse(out.begin() + static_cast<long>(first), out.end());  // topmost first within the canvas
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
  EnsureLayout();
  CastPointer(screen, out);
}

void EventSystem::CastPointer(glm::vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  // A canvas under a group that catches nothing (world-space captions), unless
  // a group inside it ignores the groups above, and one whose bounds the
  // pointer's ray misses take no place in the order and no walk. One ray per camera.
  rays_.clear();
  auto rayOf = [&](const Camera* cam) -> const Ray& {
    for (const auto& [k, r] : rays_)
      if (k == cam) return r;
    rays_.emplace_back(cam, RectTransform::ScreenRay(screen, cam));
    return rays_.back().second;
  };
  drawOrder_.clear();
  for (Canvas* c : roots_)
    if (CanCatch(*c) && MayHit(*c, rayOf(c->eventCamera())))
      drawOrder_.push_back(c);
  SortInDrawOrder(drawOrder_);
  // Front to back: the last canvas drawn is on top.
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it)
    CastCanvas(**it, screen, rayOf((*it)->eventCamera()), out);
}

bool EventSystem::HoverMayReach(glm::vec2 screen) {
  auto& listeners = detail::hoverListeners;
  if (listeners.size() > 64) std::erase_if(listeners, [](const Handle<Component>& h) { return !h; });
  for (const auto& h : listeners) {
    Component* c = h.get();
    Node* n = c ? c->node() : nullptr;
    if (!n || c->state().destroyed || n->world() != &world_ || n->isPrototype() || !n->activeInHierarchy()) continue;
    // The root canvas it is drawn in, if that canvas is on: only there can anything of it catch the pointer.
    Canvas* root = nullptr;
    for (Node* a = n; a && !root; a = a->parent())
      if (Canvas* cv = a->GetComponent<Canvas>(); cv && std::find(roots_.begin(), roots_.end(), cv) != roots_.end())
        root = cv;
    if (!root || !CanCatch(*root)) continue;
    hoverHits_.clear();
    CastCanvas(*root, screen, RectTransform::ScreenRay(screen, root->eventCamera()), hoverHits_, n);
    if (!hoverHits_.empty()) return true;
  }
  return false;
}

const std::vector<RaycastResult>& EventSystem::pointerHits() {
  if (castPending_) {
    RaycastAll(pointer_.position, hits_);
    castPending_ = false;
  }
  return hits_;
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
  EnsureLayout();
  // Only a press, a release, a drag and hover need to know what the pointer is
  // over, and hover only while the pointer may be on something that hears it.
  // On any other frame it is over nothing that listens: nothing is cast, and
  // the enter and exit below end as if it were over nothing.
  castPending_ = !in.pointerDown() && !in.pointerUp() && !pointer_.pointerDrag && !HoverMayReach(pos);
  if (castPending_)
    hits_.clear();
  else
    CastPointer(pos, hits_);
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
