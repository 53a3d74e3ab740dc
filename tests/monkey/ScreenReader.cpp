#include "tests/monkey/ScreenReader.h"

#include <set>
#include <sstream>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "testkit/ScreenCheck.h"

using testkit::PressHandler;

glm::vec2 ScreenReader::Size() const {
  return {static_cast<float>(world_.app().screenWidth), static_cast<float>(world_.app().screenHeight)};
}

bool ScreenReader::OnScreen(glm::vec2 p) const {
  const glm::vec2 s = Size();
  // The upper edges are excluded: on a screen 540 wide, x = 539.5 is inside and x = 540 is
  // outside.
  return p.x >= 0.0f && p.y >= 0.0f && p.x < s.x && p.y < s.y;
}

std::vector<ScreenReader::Spot> ScreenReader::Controls() const {
  std::vector<Spot> out;
  std::set<const eng::Node*> seen;
  auto& events = world_.GetService<eng::EventSystem>();
  std::vector<eng::RaycastResult> hits;
  for (eng::Graphic* g : world_.FindObjectsOfType<eng::Graphic>()) {
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    // The cheap tests first: the raycast is what costs.
    eng::Node* handler = PressHandler(g->node());
    // Several graphics can lead to one handler, such as a button's image and its label. The
    // handler is marked as seen only after one of them passes every test, so a covered graphic
    // does not use up its handler's chance.
    if (!handler || seen.count(handler)) continue;
    if (auto* s = handler->GetComponent<eng::Selectable>(); s && !s->IsInteractable()) continue;
    auto* rt = g->node()->GetComponent<eng::RectTransform>();
    if (!rt) continue;
    const glm::vec2 centre = rt->screenRect().center();
    if (!OnScreen(centre)) continue;
    events.RaycastAll(centre, hits);
    if (hits.empty() || hits.front().node.get() != g->node()) continue;  // covered, or masked away
    seen.insert(handler);
    out.push_back({centre, handler->name()});
  }
  return out;
}

bool ScreenReader::IsFree(glm::vec2 p) const {
  return OnScreen(p) && world_.GetService<eng::EventSystem>().RaycastAll(p).empty();
}

std::vector<ScreenReader::Spot> ScreenReader::Cells(bool occupied) const {
  std::vector<Spot> out;
  if (!GridManager::isInstanceAlive()) return out;
  eng::Camera* cam = eng::Camera::main(world_);
  if (!cam) return out;
  int index = 0;
  for (auto& h : GridManager::instance()->allGrids) {
    BattleGrid* cell = h.get();
    // Counted before the skips, so the name gives the position in allGrids: with the first two
    // cells skipped, the third is still "cell 2".
    ++index;
    if (!cell || !cell->node()->activeInHierarchy()) continue;
    Dinosaur* unit = cell->dinosaur.get();
    if (occupied && !unit) continue;
    const glm::vec3 s = cam->WorldToScreenPoint(unit ? unit->node()->position() : cell->node()->position());
    // A point behind the camera can still project to x and y inside the screen, so the depth is
    // tested as well.
    if (s.z <= 0.0f || !OnScreen({s.x, s.y})) continue;
    out.push_back({{s.x, s.y}, "cell " + std::to_string(index - 1)});
  }
  return out;
}

std::vector<std::pair<ScreenReader::Spot, ScreenReader::Spot>> ScreenReader::EqualPairs() const {
  std::vector<std::pair<Spot, Spot>> out;
  if (!GridManager::isInstanceAlive()) return out;
  eng::Camera* cam = eng::Camera::main(world_);
  if (!cam) return out;
  struct Seen {
    Dinosaur* unit;
    Spot spot;
  };
  std::vector<Seen> units;
  int index = 0;
  for (auto& h : GridManager::instance()->allGrids) {
    BattleGrid* cell = h.get();
    ++index;
    Dinosaur* unit = cell ? cell->dinosaur.get() : nullptr;
    if (!unit || !cell->node()->activeInHierarchy()) continue;
    const glm::vec3 s = cam->WorldToScreenPoint(unit->node()->position());
    if (s.z <= 0.0f || !OnScreen({s.x, s.y})) continue;
    units.push_back({unit, {{s.x, s.y}, "cell " + std::to_string(index - 1)}});
  }
  // Starting j after i gives each pair once: three equal units yield (0,1), (0,2) and (1,2).
  for (size_t i = 0; i < units.size(); ++i)
    for (size_t j = i + 1; j < units.size(); ++j)
      if (units[i].unit->level == units[j].unit->level && units[i].unit->isFireDragon == units[j].unit->isFireDragon)
        out.push_back({units[i].spot, units[j].spot});
  return out;
}

bool ScreenReader::TrashCan(glm::vec2* out) const {
  ::TrashCan* can = ::TrashCan::Instance();
  if (!can || !can->node()->activeInHierarchy()) return false;
  glm::vec2 p;
  // A can with a UI rectangle is already in screen pixels; otherwise its world position goes
  // through the camera.
  if (auto* rt = can->node()->GetComponent<eng::RectTransform>()) {
    p = rt->screenRect().center();
  } else {
    eng::Camera* cam = eng::Camera::main(world_);
    if (!cam) return false;
    const glm::vec3 s = cam->WorldToScreenPoint(can->node()->position());
    if (s.z <= 0.0f) return false;
    p = {s.x, s.y};
  }
  // The output is written only on success; when this returns false the caller's value is
  // unchanged.
  if (!OnScreen(p)) return false;
  *out = p;
  return true;
}

using testkit::ScreenCheck;

std::string ScreenReader::Describe() const {
  std::ostringstream s;
  s << "open panels:";
  for (eng::Canvas* c : world_.FindObjectsOfType<eng::Canvas>()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || c->renderMode == eng::Canvas::RenderMode::WorldSpace) continue;
    s << "\n  " << ScreenCheck::PathOf(c->node()) << ":";
    for (const auto& child : c->node()->children()) {
      if (!child->activeSelf()) continue;
      s << " " << child->name();
      std::string inner;
      for (const auto& g : child->children())
        if (g->activeSelf()) inner += (inner.empty() ? "" : " ") + g->name();
      if (!inner.empty()) s << " [" << inner << "]";
    }
  }
  s << "\ncontrols on screen (why a tap would miss):";
  auto& events = world_.GetService<eng::EventSystem>();
  std::vector<eng::RaycastResult> hits;
  std::set<const eng::Node*> seen;
  for (eng::Graphic* g : world_.FindObjectsOfType<eng::Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    eng::Node* handler = PressHandler(g->node());
    if (!handler || seen.count(handler)) continue;
    auto* rt = g->node()->GetComponent<eng::RectTransform>();
    if (!rt) continue;
    const glm::vec2 centre = rt->screenRect().center();
    if (!OnScreen(centre)) continue;
    seen.insert(handler);
    s << "\n  " << ScreenCheck::PathOf(handler);
    if (!g->raycastTarget) s << " (no raycast target)";
    if (auto* sel = handler->GetComponent<eng::Selectable>(); sel && !sel->IsInteractable()) s << " (not interactable)";
    events.RaycastAll(centre, hits);
    if (hits.empty()) s << " (masked away)";
    else if (hits.front().node.get() != g->node()) s << " (covered by " << ScreenCheck::PathOf(hits.front().node.get()) << ")";
  }
  // Where a tap reaches the game world, on a coarse grid (what a player's start tap needs).
  s << "\nthe world under the UI:";
  std::set<std::string> over;
  int free = 0;
  const glm::vec2 size = Size();
  for (int y = 1; y < 10; ++y)
    for (int x = 1; x < 6; ++x) {
      const glm::vec2 p{size.x * static_cast<float>(x) / 6.0f, size.y * static_cast<float>(y) / 10.0f};
      events.RaycastAll(p, hits);
      if (hits.empty()) ++free;
      else over.insert(ScreenCheck::PathOf(hits.front().node.get()));
    }
  s << " " << free << " of 45 grid points free; the others under:";
  for (const std::string& o : over) s << " " << o << ";";
  return s.str();
}
