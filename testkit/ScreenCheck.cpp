#include "testkit/ScreenCheck.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "app/WidestWord.h"
#include "content/FontTable.h"
#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "arena/Arena.h"
#include "foundation/GameSettings.h"
#include "rewards/KindPhoto.h"

namespace testkit {

eng::Node* PressHandler(eng::Node* n) {
  using eng::EventSystem;
  if (eng::Node* h = EventSystem::GetEventHandler<eng::IPointerClickHandler>(n)) return h;
  if (eng::Node* h = EventSystem::GetEventHandler<eng::IPointerDownHandler>(n)) return h;
  if (eng::Node* h = EventSystem::GetEventHandler<eng::IBeginDragHandler>(n)) return h;
  return nullptr;
}

namespace {

// Below this a graphic counts as faded out.
constexpr float kVisibleAlpha = 0.05f;
// Pixels an ink rectangle may pass its box, or overlap another, before a player notices.
constexpr float kSlack = 3.0f;
// A backdrop covering this share of the screen makes its panel modal.
constexpr float kModalShare = 0.95f;

struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  float w() const { return hi.x - lo.x; }
  float h() const { return hi.y - lo.y; }
  bool empty() const { return w() <= 0.0f || h() <= 0.0f; }
  glm::vec2 centre() const { return 0.5f * (lo + hi); }
};

Box Intersect(const Box& a, const Box& b) { return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)}; }

bool IsAncestor(const eng::Node* a, const eng::Node* n) {
  for (const eng::Node* p = n; p; p = p->parent())
    if (p == a) return true;
  return false;
}


bool HasCjk(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3) return true;
  return false;
}

// Controls the game keeps over a panel on purpose: leaving the arena with the
// name form open discards the form, so its back button stays above it.
bool KeptOver(const eng::Node* control, const eng::Node* backdrop) {
  static const std::pair<const char*, const char*> kKept[] = {{"ArenaBackButton", "NameAndCountry"}};
  for (const auto& [c, panel] : kKept) {
    if (control->name() != c) continue;
    for (const eng::Node* p = backdrop; p; p = p->parent())
      if (p->name() == panel) return true;
  }
  return false;
}

// Pooled effects (damage numbers) and the coins flying to the counter: they pass over anything.
bool IsEffect(const eng::Node* n) {
  for (const eng::Node* p = n; p; p = p->parent())
    if (p->name() == "ObjectPoolManager" || p->name() == "CoinTweenPanel") return true;
  return false;
}

std::string Short(const std::string& s) {
  if (s.size() <= 40) return s;
  std::string cut = s.substr(0, 37);
  cut.append("...");
  return cut;
}

// One visible graphic, in draw order.
struct Seen {
  eng::Graphic* g = nullptr;
  Box box;       // its rectangle on the screen
  Box clip;      // the part of the screen masks above it let show
  int order = 0;  // draw order, first drawn first
  bool inView = true;  // some of it shows on the screen
  Box masks{{-1e9f, -1e9f}, {1e9f, 1e9f}};  // the masks above it alone, the screen aside
};

}  // namespace

// The game's fonts as SDL2_ttf faces, and ink measures of laid-out texts.
struct ScreenCheck::Fonts {
  std::vector<content::FontFile> files;
  std::map<std::string, int, std::less<>> names;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  // Ink of a text laid out at a size and wrap width: its surface size and the ink box inside.
  struct Ink {
    glm::vec2 size{0.0f};
    Box ink;  // pixels from the surface's bottom-left
  };
  std::map<std::tuple<std::string, int, int, int>, Ink> inks;
  bool ready = false;

  Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      eng::Log::Warning(std::string("screen check: SDL2_ttf did not start: ") + TTF_GetError());
      return;
    }
    if (auto text = eng::Resources::LoadText("fonts")) {
      content::FontTable t = content::ReadFontTable(*text);
      files = std::move(t.fonts);
      names = std::move(t.names);
    }
    ready = !files.empty();
  }
  ~Fonts() {
    CloseFaces();
    if (TTF_WasInit()) TTF_Quit();
  }
  void CloseFaces() {
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    open.clear();
  }
  // The check runs inside the game's process for a whole campaign, whose memory
  // figures must not count its own caches: each face a size opens holds its
  // glyphs and shaping buffers, and changing texts (counters) add measures.
  // Called between looks, when no face is in use.
  void Bound() {
    if (open.size() > kMostFaces) CloseFaces();
    if (inks.size() > kMostInks) inks.clear();
  }
  static constexpr size_t kMostFaces = 16, kMostInks = 2048;
  const content::FontFile* FileFor(const std::string& font, const std::string& text) const {
    if (files.empty()) return nullptr;
    int index = 0;
    if (auto it = names.find(font); it != names.end()) index = it->second;
    if (HasCjk(text) && (index < 1 || index > 4)) index = 1;
    if (index < 0 || index >= static_cast<int>(files.size()) || files[static_cast<size_t>(index)].path.empty()) index = 0;
    return &files[static_cast<size_t>(index)];
  }
  TTF_Font* Face(const content::FontFile& f, int size) {
    auto key = std::make_tuple(f.path, f.face, size);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* face = TTF_OpenFontIndex(f.path.c_str(), size, f.face);
    return open[key] = face;
  }
  int WidestWord(const std::string& text, TTF_Font* face) { return app::WidestWord(text, face); }
  // Lays the text out as the window does (wrapped at `wrap` pixels) and finds its ink.
  const Ink* Measure(const std::string& text, const content::FontFile& f, int size, int wrap) {
    auto key = std::make_tuple(text + '\x1f' + f.path, f.face, size, wrap);
    if (auto it = inks.find(key); it != inks.end()) return &it->second;
    TTF_Font* face = Face(f, size);
    if (!face) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrap)));
    if (!s) return nullptr;
    Ink ink;
    ink.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x)
        if (row[x * 4 + 3] > 64) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // Rows count down from the top of the surface; the ink box counts up.
    if (x1 >= 0)
      ink.ink = {{static_cast<float>(x0), static_cast<float>(rgba->h - 1 - y1)},
                 {static_cast<float>(x1 + 1), static_cast<float>(rgba->h - y0)}};
    SDL_FreeSurface(rgba);
    return &(inks[key] = ink);
  }
};

ScreenCheck::ScreenCheck(eng::World& world) : world_(world), fonts_(std::make_unique<Fonts>()) {}
ScreenCheck::~ScreenCheck() = default;

std::string ScreenCheck::PathOf(const eng::Node* n) {
  std::vector<const eng::Node*> chain;
  for (const eng::Node* p = n; p; p = p->parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path.push_back('/');
    path.append((*it)->name());
  }
  return path;
}

bool IsHomeControl(const std::string& name) {
  static const char* const kHome[] = {"WheelButton", "SkinShopButton", "MonsterMapButton", "ArenaButton", "StartText"};
  return std::any_of(std::begin(kHome), std::end(kHome), [&](const char* h) { return name == h; });
}

// Findings of faults another change mends; the list goes once both are in.
const std::vector<KnownFinding>& ScreenCheck::Known() {
  static const std::vector<KnownFinding> known = {};
  return known;
}

bool ScreenCheck::IsKnown(const ScreenFinding& f) {
  for (const KnownFinding& k : Known())
    if (f.kind == k.kind && f.path.find(k.pathPart) != std::string::npos) return true;
  return false;
}

namespace {

// Walks the drawn UI like the window does and keeps what a player can see.
class Walker {
 public:
  Walker(glm::vec2 screen) : screen_({{0.0f, 0.0f}, screen}) {}
  std::vector<Seen> seen;

  void Canvas(eng::Canvas& c) { Walk(*c.node(), c.eventCamera(), 1.0f, screen_, Box{{-1e9f, -1e9f}, {1e9f, 1e9f}}); }
  // Drops what lies outside the view; `out` keeps it (controls slid off their panel).
  void KeepInView(std::vector<Seen>* out = nullptr) {
    std::vector<Seen> in;
    for (Seen& s : seen) (s.inView ? in : *(out ? out : &in)).push_back(s);
    if (!out) in.erase(std::remove_if(in.begin(), in.end(), [](const Seen& s) { return !s.inView; }), in.end());
    seen = std::move(in);
  }

 private:
  Box screen_;
  int order_ = 0;

  static bool Project(eng::RectTransform& rt, const eng::Camera* cam, Box* out) {
    bool first = true;
    for (const eng::Vec3& w : rt.GetWorldCorners()) {
      glm::vec2 s(w);
      if (cam) {
        const glm::vec3 p = cam->WorldToScreenPoint(w);
        if (p.z <= cam->nearClipPlane * 0.5f) return false;
        s = glm::vec2(p);
      }
      out->lo = first ? s : glm::min(out->lo, s);
      out->hi = first ? s : glm::max(out->hi, s);
      first = false;
    }
    return true;
  }

  void Walk(eng::Node& n, const eng::Camera* cam, float alpha, Box clip, Box masks) {
    if (!n.activeSelf() || n.destroyed()) return;
    eng::RectTransform* rt = eng::FindRect(n);
    if (rt) {
      if (eng::CanvasGroup* g = rt->group(); g && g->enabled()) alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
      if (alpha <= 0.0f) return;
      Box box;
      const bool onScreen = Project(*rt, cam, &box);
      eng::Graphic* g = rt->graphic();
      eng::Mask* mask = rt->mask();
      const bool masking = mask && mask->enabled();
      if (onScreen && g && g->enabled() && g->color().a * alpha >= kVisibleAlpha && (!masking || mask->showMaskGraphic)) {
        const Box shown = Intersect(box, clip);
        if (box.w() >= 1.0f && box.h() >= 1.0f) seen.push_back({g, box, clip, order_, !shown.empty(), masks});
      }
      ++order_;
      if (masking) {
        if (!onScreen) return;
        clip = Intersect(clip, box);
        masks = Intersect(masks, box);
        if (masks.empty()) return;
      }
    }
    for (auto& child : n.children()) Walk(*child, cam, alpha, clip, masks);
  }
};

// A backdrop that makes its panel modal: it is seen, catches the pointer over
// (nearly) the whole screen and takes a tap at its corners (a spotlight ring of
// no thickness, which lets every tap through, does not).
bool IsBackdrop(const Seen& s, glm::vec2 screen) {
  if (!s.g->raycastTarget || dynamic_cast<eng::Text*>(s.g)) return false;
  const Box on = Intersect(s.box, Box{{0.0f, 0.0f}, screen});
  if (on.empty() || on.w() * on.h() < kModalShare * screen.x * screen.y) return false;
  const eng::Canvas* c = s.g->canvas();
  const eng::Camera* cam = c ? c->eventCamera() : nullptr;
  // The corners only: a spotlight (a dark screen with a hole where the tip points) is modal too.
  for (glm::vec2 f : {glm::vec2(0.05f), glm::vec2(0.95f), glm::vec2(0.05f, 0.95f), glm::vec2(0.95f, 0.05f)})
    if (!s.g->IsRaycastLocationValid(on.lo + f * (on.hi - on.lo), cam)) return false;
  return true;
}

}  // namespace

std::string ScreenCheck::ModalKey() {
  const glm::vec2 screen(static_cast<float>(world_.app().screenWidth), static_cast<float>(world_.app().screenHeight));
  Walker walk(screen);
  for (eng::Canvas* c : world_.GetService<eng::EventSystem>().canvases()) walk.Canvas(*c);
  walk.KeepInView();
  std::string key;
  for (const Seen& s : walk.seen) {
    if (IsBackdrop(s, screen)) {
      const eng::Node* n = s.g->node();
      const eng::Node* panel = n->parent() ? n->parent() : n;
      key += " " + panel->name();
      // Where its parts stand, coarsely: a panel still sliding in is not settled.
      int at = 0;
      for (const auto& c : panel->children())
        if (auto* rt = c->GetComponent<eng::RectTransform>(); rt && c->activeSelf())
          at += static_cast<int>(rt->screenRect().x) / 16 + 7 * (static_cast<int>(rt->screenRect().y) / 16);
      key.push_back('@');
      key.append(std::to_string(at));
    }
  }
  return key;
}

std::vector<ScreenFinding> ScreenCheck::Look() {
  fonts_->Bound();
  std::vector<ScreenFinding> out;
  auto& events = world_.GetService<eng::EventSystem>();
  events.UpdateLayout();
  const glm::vec2 screen(static_cast<float>(world_.app().screenWidth), static_cast<float>(world_.app().screenHeight));
  const Box whole{{0.0f, 0.0f}, screen};
  Walker walk(screen);
  for (eng::Canvas* c : events.canvases()) walk.Canvas(*c);
  std::vector<Seen> outOfView;
  walk.KeepInView(&outOfView);
  auto add = [&](std::string kind, const eng::Node* n, std::string what) {
    out.push_back({std::move(kind), PathOf(n), std::move(what)});
  };

  // Modal panels: a visible backdrop that catches the pointer over the whole screen.
  // The backdrop's parent is the panel; its own controls belong to it.
  std::vector<const Seen*> modals;
  for (const Seen& s : walk.seen)
    if (IsBackdrop(s, screen)) modals.push_back(&s);
  // An open drop-down is a panel of its own: its list and the blocker behind it that closes it.
  std::vector<const eng::Node*> popups;
  for (eng::Dropdown* d : world_.FindObjectsOfType<eng::Dropdown>()) {
    const auto items = d->items();
    if (items.empty()) continue;
    eng::Node* list = items.front()->parent();
    if (list && list->name() == "Content" && list->parent()) list = list->parent();
    popups.push_back(list);
    if (eng::Node* root = list ? list->parent() : nullptr)
      for (const auto& c : root->children())
        if (c->name() == "Blocker") popups.push_back(c.get());
  }
  auto inModal = [&](const eng::Node* n) {
    for (const Seen* m : modals)
      if (IsAncestor(m->g->node()->parent() ? m->g->node()->parent() : m->g->node(), n)) return true;
    for (const eng::Node* p : popups)
      if (IsAncestor(p, n)) return true;
    return false;
  };
  const bool home = GameSettings::GameProcess() == GameSettings::StartBefore && modals.empty();
  // True when an open panel's backdrop is drawn between the two: the lower one
  // is the dimmed screen behind the panel, not something on it.
  auto apart = [&](int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (const Seen* m : modals)
      if (m->order > lo && m->order < hi) return true;
    return false;
  };
  auto beneathModal = [&](int order) {
    for (const Seen* m : modals)
      if (m->order > order) return true;
    return false;
  };

  // ---- pictures ----
  for (const Seen& s : walk.seen) {
    if (auto* photo = dynamic_cast<KindPhoto*>(s.g)) {
      if (photo->photo().empty() || !KindPhoto::Find(photo->photo()))
        add("picture", photo->node(), "the photo '" + photo->photo() + "' resolves to nothing: nothing is drawn");
    } else if (auto* raw = dynamic_cast<eng::RawImage*>(s.g)) {
      if (!raw->textureName.empty() && (!raw->texture || raw->texture->width <= 0))
        add("picture", raw->node(), "the texture '" + raw->textureName + "' is not loaded: drawn as a plain quad");
    }
    // An image naming a registered picture as its sprite draws that picture (one registry serves
    // every panel); a name in no registry draws its plain surface, as panels and buttons do.
  }

  // ---- texts: their ink as the window lays them out ----
  struct Ink {
    const eng::Node* node;
    std::string label;
    Box ink;
    int order;
    const eng::Canvas* canvas;  // the root canvas it is drawn on
    bool world;                 // on a world canvas (a label in the scene)
    bool pooled;                // a pooled effect (damage numbers)
  };
  // On the road the world scrolls under the HUD: its labels passing under the
  // HUD's are no fault. Anywhere else a world label under the HUD stays there.
  const bool scrolling = GameSettings::GameProcess() == GameSettings::Running;
  auto rootOf = [](const eng::Graphic* g) -> const eng::Canvas* {
    eng::Canvas* c = g->canvas();
    return c ? c->rootCanvas() : nullptr;
  };
  std::vector<Ink> inks;
  auto layout = [&](const std::string& shown, const std::string& font, float pixels, const Box& box, int alignX,
                    int alignY, Box* ink, float* overflow) -> bool {
    if (!fonts_->ready || pixels < 3.0f) return false;
    const content::FontFile* file = fonts_->FileFor(font, shown);
    if (!file) return false;
    int size = static_cast<int>(std::lround(pixels));
    if (size > 32)
      size = (size + 2) / 4 * 4;
    else if (size > 16)
      size = (size + 1) / 2 * 2;
    const float scale = pixels / static_cast<float>(size);
    const int wrap = (static_cast<int>(std::ceil(box.w() / scale)) + 7) / 8 * 8;
    if (TTF_Font* face = fonts_->Face(*file, size)) {
      if (const int widest = fonts_->WidestWord(shown, face); widest > wrap && wrap > 0) {
        int fitted = std::max(6, size * wrap / widest);
        while (fitted > 6 && fonts_->WidestWord(shown, fonts_->Face(*file, fitted)) > wrap) --fitted;
        size = fitted;
      }
    }
    const auto* m = fonts_->Measure(shown, *file, std::max(4, size), wrap);
    if (!m || m->ink.empty()) return false;
    float w = m->size.x * scale, h = m->size.y * scale, k = scale;
    if (box.w() > 0.0f && w > box.w()) {
      k *= box.w() / w;
      h *= box.w() / w;
      w = box.w();
    }
    const float x = alignX == 0 ? box.lo.x : alignX == 2 ? box.hi.x - w : 0.5f * (box.lo.x + box.hi.x - w);
    const float y = alignY == 0 ? box.lo.y : alignY == 2 ? box.hi.y - h : 0.5f * (box.lo.y + box.hi.y - h);
    *ink = {{x + m->ink.lo.x * k, y + m->ink.lo.y * k}, {x + m->ink.hi.x * k, y + m->ink.hi.y * k}};
    *overflow = std::max({box.lo.y - ink->lo.y, ink->hi.y - box.hi.y, box.lo.x - ink->lo.x, ink->hi.x - box.hi.x});
    return true;
  };
  for (const Seen& s : walk.seen) {
    auto* t = dynamic_cast<eng::Text*>(s.g);
    if (!t || t->text().empty()) continue;
    std::string shown = t->text();
    if (t->richText && shown.find('<') != std::string::npos) {
      std::string plain;
      for (size_t i = 0; i < shown.size();) {
        if (shown[i] == '<') {
          const size_t close = shown.find('>', i);
          if (close != std::string::npos) {
            i = close + 1;
            continue;
          }
        }
        plain += shown[i++];
      }
      shown = plain;
    }
    eng::RectTransform* rt = t->rectTransform();
    const float unitPixels = rt && rt->width() > 1e-3f ? s.box.w() / rt->width() : 1.0f;
    const int a = static_cast<int>(t->alignment);
    Box ink;
    float overflow = 0.0f;
    if (!layout(shown, t->font, static_cast<float>(t->fontSize) * unitPixels, s.box, a % 3,
                a / 3 == 0 ? 2 : a / 3 == 1 ? 1 : 0, &ink, &overflow))
      continue;
    const Box shownInk = Intersect(ink, s.clip);
    if (shownInk.empty()) continue;
    const eng::Canvas* root = rootOf(t);
    const bool flat = root && root->renderMode == eng::Canvas::RenderMode::WorldSpace;
    if (overflow > kSlack && !flat && Intersect(s.box, s.clip).w() > 0.0f) {
      std::ostringstream w;
      w << "'" << Short(shown) << "' runs " << std::lround(overflow) << " px out of its " << std::lround(s.box.w())
        << "x" << std::lround(s.box.h()) << " box";
      add("text-fit", t->node(), w.str());
    }
    inks.push_back({t->node(), Short(shown), shownInk, s.order, root, flat, IsEffect(t->node())});
  }
  if (auto* gui = world_.FindService<eng::ImmediateGui>()) {
    for (const auto& label : gui->labels()) {
      if (label.text.empty() || label.color.a < kVisibleAlpha) continue;
      const Box box{{label.rect.x, screen.y - (label.rect.y + label.rect.height)},
                    {label.rect.x + label.rect.width, screen.y - label.rect.y}};
      if (!fonts_->ready) break;
      const content::FontFile* file = fonts_->FileFor("", label.text);
      const auto* m = file ? fonts_->Measure(label.text, *file, std::max(4, label.fontSize),
                                             static_cast<int>(label.rect.width))
                           : nullptr;
      if (!m || m->ink.empty()) continue;
      const float lines = std::round(m->size.y / static_cast<float>(TTF_FontLineSkip(fonts_->Face(*file, std::max(4, label.fontSize)))));
      if (m->ink.h() > box.h() + kSlack || lines > 1.0f) {
        std::ostringstream w;
        w << "label '" << Short(label.text) << "' takes " << lines << " lines, " << std::lround(m->size.y)
          << " px, in a " << std::lround(box.w()) << "x" << std::lround(box.h()) << " rectangle";
        out.push_back({"text-fit", "ImmediateGui/" + Short(label.text), w.str()});
      }
    }
  }
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t j = i + 1; j < inks.size(); ++j) {
      const Ink& a = inks[i];
      const Ink& b = inks[j];
      // Under an open panel's backdrop both are the dimmed screen behind it.
      if ((a.canvas != b.canvas && scrolling) || apart(a.order, b.order) ||
          (beneathModal(a.order) && beneathModal(b.order)))
        continue;
      const Box o = Intersect(a.ink, b.ink);
      if (o.w() <= kSlack || o.h() <= kSlack) continue;
      const Ink& top = a.order > b.order ? a : b;
      const Ink& under = a.order > b.order ? b : a;
      // The screen's texts over the world's labels are the usual layering; the other way round is not.
      if (top.canvas != under.canvas && !top.world) continue;
      // Damage numbers fly up over one another: effects, not layout. The scene's
      // labels pass in front of one another as the camera looks along the road.
      if ((top.pooled && under.pooled) || (top.world && under.world)) continue;
      std::ostringstream w;
      w << "'" << top.label << "' lies over '" << under.label << "' (" << ScreenCheck::PathOf(under.node) << ") by "
        << std::lround(o.w()) << "x" << std::lround(o.h()) << " px";
      add("text-overlap", top.node, w.str());
    }
  // A picture drawn over a text: more than a glyph's width of its ink hidden.
  for (const Ink& t : inks)
    for (const Seen& s : walk.seen) {
      if (s.order <= t.order || dynamic_cast<eng::Text*>(s.g) || IsAncestor(t.node, s.g->node()) ||
          IsAncestor(s.g->node(), t.node) || s.g->EffectiveAlpha() < 0.5f || inModal(s.g->node()) ||
          rootOf(s.g) != t.canvas || apart(s.order, t.order) || IsEffect(s.g->node()) ||
          (beneathModal(s.order) && beneathModal(t.order)))
        continue;
      const Box o = Intersect(Intersect(t.ink, s.box), s.clip);
      if (o.w() <= std::max(kSlack, 0.4f * t.ink.h()) || o.h() <= 0.5f * t.ink.h()) continue;
      // A picture with a hole (the tutorial's mask) hides nothing where its hole is.
      const eng::Canvas* sc = s.g->canvas();
      if (!s.g->IsRaycastLocationValid(o.centre(), sc ? sc->eventCamera() : nullptr)) continue;
      std::ostringstream w;
      w << ScreenCheck::PathOf(s.g->node()) << " hides " << std::lround(o.w()) << " px of '" << t.label << "'";
      add("text-overlap", t.node, w.str());
    }

  // ---- controls ----
  std::vector<eng::RaycastResult> hits;
  std::map<const eng::Node*, bool> done;
  std::vector<Seen> controls = walk.seen;
  controls.insert(controls.end(), outOfView.begin(), outOfView.end());
  for (const Seen& s : controls) {
    eng::Node* n = s.g->node();
    eng::Node* handler = PressHandler(n);
    if (!handler || done.count(handler) || !s.g->raycastTarget) continue;
    auto* rt = handler->GetComponent<eng::RectTransform>();
    if (!rt || !n->activeInHierarchy()) continue;
    done[handler] = true;
    auto* sel = handler->GetComponent<eng::Selectable>();
    const bool live = !sel || sel->IsInteractable();
    // The look of a control that does not take taps against its look when it did.
    // The graphic the control's state tints, as drawn (its colour under the state's tint).
    eng::Graphic* face = sel && sel->StateGraphic() ? sel->StateGraphic() : rt->graphic();
    if (sel && face) {
      const glm::vec4 look = face->drawnColor() * glm::vec4(1, 1, 1, face->EffectiveAlpha());
      const std::string key = PathOf(handler);
      if (live)
        liveColours_[key] = look;
      else if (auto it = liveColours_.find(key); it != liveColours_.end() && glm::all(glm::lessThan(glm::abs(it->second - look), glm::vec4(0.02f))))
        add("disabled-look", handler, "does not take taps but looks as it did when it did");
    }
    if (!live) continue;
    Box box;
    {
      const eng::Rect r = rt->screenRect();
      box = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
    }
    // A list's option scrolled out of its window is out of view, wherever the window is.
    box = Intersect(box, s.masks);
    if (box.empty()) continue;
    const Box on = Intersect(box, whole);
    if (on.empty()) {
      // Slid away whole is out of view, unless the panel it sits on is on screen.
      for (const Seen& p : walk.seen)
        if (p.g->node() != handler && IsAncestor(p.g->node(), handler) && !dynamic_cast<eng::Text*>(p.g)) {
          add("offscreen", handler, "tappable, off the screen while " + PathOf(p.g->node()) + " shows");
          break;
        }
      continue;
    }
    if (box.lo.x < -kSlack || box.lo.y < -kSlack || box.hi.x > screen.x + kSlack || box.hi.y > screen.y + kSlack) {
      std::ostringstream w;
      w << "tappable, cut by the screen's edge: [" << std::lround(box.lo.x) << "," << std::lround(box.lo.y) << " - "
        << std::lround(box.hi.x) << "," << std::lround(box.hi.y) << "]";
      add("offscreen", handler, w.str());
    }
    const glm::vec2 c = glm::clamp(box.centre(), glm::vec2(0.0f), screen - 1.0f);
    events.RaycastAll(c, hits);
    if (hits.empty()) continue;
    eng::Node* topNode = hits.front().node.get();
    const bool mine = IsAncestor(handler, topNode);
    if (!mine) {
      if (!inModal(topNode) && PressHandler(topNode) != handler)
        add("covered", handler, "its centre is taken by " + PathOf(topNode));
      continue;
    }
    // It takes taps: over a modal panel it must belong to it.
    for (const eng::RaycastResult& h : hits) {
      const eng::Node* hn = h.node.get();
      for (const Seen* m : modals)
        if (m->g->node() == hn && !inModal(handler) && !KeptOver(handler, hn)) {
          add("modal", handler, "takes taps over the open panel " + PathOf(hn->parent() ? hn->parent() : hn));
          goto nextControl;
        }
    }
  nextControl:;
  }

  // ---- two panels open at once: the upper one hides the lower one's purpose ----
  // The pause menu goes over anything, and a panel may hold a panel of its own.
  for (size_t i = 0; i < modals.size(); ++i)
    for (size_t j = i + 1; j < modals.size(); ++j) {
      const eng::Node* lower = modals[i]->g->node()->parent();
      const eng::Node* upper = modals[j]->g->node()->parent();
      if (!lower || !upper || IsAncestor(lower, upper) || IsAncestor(upper, lower)) continue;
      if (upper->name() == "GameSettings") continue;
      add("modal", upper, "opens over the open panel " + PathOf(lower));
    }

  // ---- caption boxes with nothing in them ----
  for (const Seen& s : walk.seen) {
    const eng::Node* n = s.g->node();
    if (!dynamic_cast<eng::Image*>(s.g) || n->children().empty() || PressHandler(const_cast<eng::Node*>(n))) continue;
    bool onlyTexts = true, anyShown = false;
    for (const auto& c : n->children()) {
      auto* t = c->GetComponent<eng::Text>();
      if (!t) {
        onlyTexts = false;
        break;
      }
      if (c->activeSelf() && !t->text().empty()) anyShown = true;
    }
    if (onlyTexts && !anyShown) add("empty-box", n, "a caption box with no caption in it");
  }

  // ---- home-screen controls ----
  for (const Seen& s : walk.seen) {
    const eng::Node* n = s.g->node();
    if (!IsHomeControl(n->name()) || beneathModal(s.order)) continue;
    const Box on = Intersect(Intersect(s.box, whole), s.clip);
    if (on.empty()) continue;
    const std::string key = PathOf(n);
    if (!home) {
      std::ostringstream w;
      w << "a home-screen control on screen at [" << std::lround(s.box.lo.x) << "," << std::lround(s.box.lo.y)
        << "] outside the home screen";
      add("home", n, w.str());
    } else if (eng::RectTransform* rt = s.g->rectTransform()) {
      // Its place in its parent (a hint's pulse scales it there, which moves its middle, not its place).
      const glm::vec2 place = rt->anchoredPosition();
      if (auto it = homePlaces_.find(key); it == homePlaces_.end()) {
        homePlaces_[key] = place;
      } else if (glm::length(it->second - place) > kSlack) {
        std::ostringstream w;
        w << "back on the home screen " << std::lround(glm::length(it->second - place)) << " units off its place";
        add("home-place", n, w.str());
      }
    }
  }
  return out;
}

std::string ScreenCheck::CameraInside() {
  eng::Camera* cam = eng::Camera::main(world_);
  if (!cam || !cam->node()->activeInHierarchy()) return "";
  const eng::Vec3 eye = cam->node()->position();
  auto inside = [&](const eng::Node* n, eng::PrimitiveType shape) {
    if (!n->activeInHierarchy()) return false;
    // In the shape's own unit space, grown by the near plane (what the camera cannot see past).
    const eng::Vec3 l = n->InverseTransformPoint(eye);
    const eng::Vec3 scale = glm::max(glm::abs(n->lossyScale()), eng::Vec3(1e-4f));
    const eng::Vec3 grow = eng::Vec3(cam->nearClipPlane) / scale;
    eng::Vec3 half(0.5f);
    if (shape == eng::PrimitiveType::Capsule || shape == eng::PrimitiveType::Cylinder) half.y = 1.0f;
    else if (shape == eng::PrimitiveType::Plane || shape == eng::PrimitiveType::Quad || shape == eng::PrimitiveType::Custom)
      return false;
    return glm::all(glm::lessThan(glm::abs(l), half + grow));
  };
  for (eng::SkinnedMeshRenderer* r : world_.FindObjectsOfType<eng::SkinnedMeshRenderer>())
    if (r->enabled() && inside(r->node(), r->primitive)) return PathOf(r->node());
  for (eng::MeshRenderer* r : world_.FindObjectsOfType<eng::MeshRenderer>())
    if (r->enabled() && inside(r->node(), r->primitive)) return PathOf(r->node());
  return "";
}

std::string ScreenCheck::Failures(const std::string& screen) {
  std::ostringstream s;
  for (const ScreenFinding& f : Look()) {
    if (IsKnown(f)) continue;
    s << "[" << f.kind << "] " << f.path << ": " << f.what << " (at " << world_.app().screenWidth << "x"
      << world_.app().screenHeight << ", " << screen << ")\n";
  }
  return s.str();
}

}  // namespace testkit

#include "testkit/ScriptedPlayer.h"

namespace testkit {

std::string ScreenWatch::AfterFrame() {
  if (homeControls_.empty())
    for (eng::RectTransform* rt : world_.FindObjectsOfType<eng::RectTransform>(true))
      if (IsHomeControl(rt->node()->name())) homeControls_.emplace_back(rt);
  if (++frame_ % 6 == 0) modals_ = check_.ModalKey();
  // The phase, the open panels, and where the home controls are (they slide after some changes).
  std::string key = ScriptedPlayer::PhaseKeyOf(world_) + (Arena::isArena ? " arena" : "") + modals_;
  std::string screen = key;
  if (frame_ % 5 == 0)
    if (const std::string in = check_.CameraInside(); !in.empty() && reported_.insert("[camera] " + in).second)
      return "[camera] " + in + ": the camera is inside it, the screen fills with it (at " +
             std::to_string(world_.app().screenWidth) + "x" + std::to_string(world_.app().screenHeight) + ", " +
             screen + ")\n";
  for (const auto& h : homeControls_)
    if (eng::RectTransform* rt = h.get()) {
      key.push_back(' ');
      key.append(std::to_string(static_cast<int>(rt->anchoredPosition().x) / 8));
    }
  if (key != key_) {
    key_ = std::move(key);
    still_ = 0;
    return "";
  }
  if (++still_ != kSettleFrames) return "";
  // A panel that began to open or close since the last look at the panels: wait for it.
  if (std::string now = check_.ModalKey(); now != modals_) {
    modals_ = std::move(now);
    still_ = 0;
    return "";
  }
  ++looks_;
  std::string fresh;
  std::istringstream lines(check_.Failures(screen));
  for (std::string line; std::getline(lines, line);) {
    // Once per object and kind: the first screen it was on says enough.
    const std::string id = line.substr(0, line.find(": "));
    if (reported_.insert(id).second) fresh += line + "\n";
  }
  return fresh;
}

}  // namespace testkit
