#include "app/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "app/Gl.h"
#include "app/UiPictures.h"
#include "content/FontTable.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Selectable.h"

namespace app {

namespace {
constexpr int kSmallestTextPixels = 6;  // a shrunk text is never drawn smaller
// Texts are rendered at most this many pixels high and drawn scaled beyond:
// a label the camera comes close to must not make a texture as big as the screen.
constexpr int kLargestTextPixels = 160;
// A world-space text is rendered at its own size, this many pixels per UI
// unit, whatever its distance, and drawn as a scaled quad: one texture per
// text however the camera moves.
constexpr float kWorldTextPixelsPerUnit = 2.0f;
constexpr int kWidestWrapPixels = 2048;  // lines never wrap wider than this
}  // namespace


namespace {

// Font column indices of fonts.json that hold the CJK faces.
constexpr int kColumnEnglish = 0, kColumnSimplified = 1, kColumnTraditional = 2, kColumnJapanese = 3,
              kColumnKorean = 4;

bool Contains(const std::string& s, std::initializer_list<const char*> hints) {
  for (const char* h : hints)
    if (s.find(h) != std::string::npos) return true;
  return false;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which UTF-8 bytes
// become where char is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Corner radius in pixels of a sprite we have no picture for, from hints in its name.
float SpriteRadius(const std::string& sprite, float w, float h, float pixelsPerUnit) {
  if (sprite.empty()) return 0.0f;
  const std::string s = Lower(sprite);
  // The first matching group of hints wins, so their order counts. Limits are in UI units times
  // pixelsPerUnit, so corners grow with the canvas: at 1 pixel per unit a 200 x 60 button gets 15,
  // a 200 x 100 one is held at 18 instead of 25.
  const float m = std::min(w, h);
  if (Contains(s, {"circle", "round", "dot", "ball", "disc", "point"})) return 0.5f * m;
  if (Contains(s, {"bar", "fill", "progress", "slider", "line", "pill"})) return 0.5f * m;
  if (Contains(s, {"button", "btn"})) return std::min(0.25f * m, 18.0f * pixelsPerUnit);
  if (Contains(s, {"icon"})) return 0.25f * m;
  if (Contains(s, {"panel", "bg", "back", "frame", "board", "window", "popup"}))
    return std::min(0.12f * m, 20.0f * pixelsPerUnit);
  return std::min(0.2f * m, 14.0f * pixelsPerUnit);
}

// Corner radius in pixels of an image with no sprite: thin bars round off whole, cards softly.
float PlainRadius(float w, float h, float pixelsPerUnit) {
  const float m = std::min(w, h);
  if (std::max(w, h) > 4.0f * m) return 0.5f * m;
  return std::min(0.18f * m, 14.0f * pixelsPerUnit);
}

bool HasCjk(const std::string& s) {
  // Three- and four-byte UTF-8 sequences from U+2E80 up cover the CJK and Hangul blocks.
  for (size_t i = 0; i < s.size(); ++i) {
    // Going byte by byte is enough: UTF-8 continuation bytes lie in 0x80..0xBF and can't pass for
    // one of the lead bytes tested here. E2 BA 80 is U+2E80, the first character accepted.
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) return true;
    if (b >= 0xE3 && b <= 0xED) return true;
    if (b == 0xE2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xBA) return true;
    if (b == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xBC) return true;  // full-width forms
  }
  return false;
}

bool HasHangul(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xEA && b <= 0xED) return true;  // U+A000..U+DFFF: the Hangul syllables live here
  }
  return false;
}

// Maps the unit square onto the quad, u to the right and v up, so partial fills follow a turned or
// tilted rectangle. (0.5, 0.5) gives the middle.
glm::vec2 Lerp(const glm::vec2 c[4], float u, float v) {
  // c: bottom-left, bottom-right, top-right, top-left.
  const glm::vec2 bottom = c[0] + (c[1] - c[0]) * u, top = c[3] + (c[2] - c[3]) * u;
  return bottom + (top - bottom) * v;
}

}  // namespace

// Removes the known style tags without applying them: "<size=20>Hi</size>" becomes "Hi". Unknown
// tags and a '<' with no '>' after it stay as text.
std::string ShownText(const std::string& text, bool richText) {
  if (!richText || text.find('<') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = Lower(text.substr(i + 1, close - i - 1));
        if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
        // Without a '=' find gives npos and substr takes the whole tag, so "b" and "color=red" go
        // through the same test.
        const std::string name = tag.substr(0, tag.find('='));
        if (name == "color" || name == "colour" || name == "size" || name == "b" || name == "i") {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, even when a '<' was no known tag, so a real tag further on is
    // still found: in "1 < 2 <b>x</b>" the first '<' stays and both b tags go.
    out += text[i++];
  }
  return out;
}

bool UiDraw::Init(Draw2D& draw) {
  draw_ = &draw;
  content::FontTable table;
  if (auto text = eng::Resources::LoadText("fonts")) table = content::ReadFontTable(*text);
  if (table.fonts.empty() || table.fonts[0].path.empty()) {
    eng::Log::Warning("fonts.json lists no font: texts use the system's Noto Sans");
    if (table.fonts.empty()) table.fonts.resize(1);
    table.fonts[0].family = "Noto Sans";
  }
  // Missing files are looked up through fontconfig; with no font at that, one line says so.
  content::ResolveFonts(table);
  fonts_ = std::move(table.fonts);
  fontNames_ = std::move(table.names);
  return true;
}

// Needs the GL context still current, as the textures are deleted through it.
void UiDraw::Shutdown() {
  for (auto& [p, t] : pictures_) glDeleteTextures(1, &t.texture);
  pictures_.clear();
}

// An unknown name counts as the English column. A name that already picks a CJK face keeps it
// whatever the text is; otherwise the text decides first and the language second, so Hangul gets
// the Korean face even when the game runs in Japanese. The reference points into fonts_ and holds
// until that vector changes.
const UiDraw::FontFile& UiDraw::FontFor(const std::string& name, const std::string& text) const {
  int index = kColumnEnglish;
  if (auto it = fontNames_.find(name); it != fontNames_.end()) index = it->second;
  const bool cjkFace = index >= kColumnSimplified && index <= kColumnKorean;
  // A CJK string in a Latin face would show boxes: take the language's CJK face.
  if (!cjkFace && HasCjk(text)) {
    if (HasHangul(text) || language_ == eng::SystemLanguage::Korean)
      index = kColumnKorean;
    else if (language_ == eng::SystemLanguage::Japanese)
      index = kColumnJapanese;
    else if (language_ == eng::SystemLanguage::ChineseTraditional)
      index = kColumnTraditional;
    else
      index = kColumnSimplified;
  }
  // A column that is absent or has no path falls back to column 0, which Init has filled.
  if (index < 0 || index >= static_cast<int>(fonts_.size()) || fonts_[static_cast<size_t>(index)].path.empty())
    index = kColumnEnglish;
  return fonts_[static_cast<size_t>(index)];
}

GLuint UiDraw::TextureOf(const std::shared_ptr<const eng::Picture>& picture) {
  PictureTexture& t = pictures_[picture.get()];
  t.lastUsed = frame_;
  // Pictures are not changed once shared; a new capture is a new picture.
  if (t.texture && t.source.lock() == picture) return t.texture;
  if (!t.texture) glGenTextures(1, &t.texture);
  t.source = picture;
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->pixels.data());
  CountUpload(picture->pixels.size());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t.texture;
}

// ---------------------------------------------------------------- frame

void UiDraw::Draw(eng::World& world, int width, int height) {
  ++frame_;
  language_ = world.app().language;
  screen_ = glm::vec2(static_cast<float>(width), static_cast<float>(height));
  draw_->Begin(width, height, frame_);
  for (eng::Canvas* canvas : world.GetService<eng::EventSystem>().canvases()) {
    View view;
    view.camera = canvas->eventCamera();
    view.world = view.camera && canvas->renderMode == eng::Canvas::RenderMode::WorldSpace;
    DrawTree(*canvas->node(), view);
  }
  ApplyClip(std::nullopt);
  DrawLabels(world, height);
  draw_->Flush();
  // Pictures no raw image showed for a while go, and at once those whose picture is gone
  // (a screen-sized capture is megabytes). There are a few at most.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastUsed > 300 || it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiDraw::ApplyClip(const std::optional<Clip>& clip) {
  if (clip)
    draw_->SetClip(true, clip->min, clip->max);
  else
    draw_->SetClip(false);
}

// Gives the corners in the order the rest of the drawing expects: bottom-left, bottom-right,
// top-right, top-left. On false the array is only partly filled and must not be read.
bool UiDraw::Corners(eng::RectTransform& rt, const View& view, glm::vec2 out[4]) {
  const auto w = rt.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const eng::Vec3 order[4] = {w[0], w[3], w[2], w[1]};
  for (int i = 0; i < 4; ++i) {
    if (!view.camera) {
      out[i] = glm::vec2(order[i]);
      continue;
    }
    const glm::vec3 s = view.camera->WorldToScreenPoint(order[i]);
    // One corner at or behind the camera rejects the whole rectangle, since its projection would
    // be flipped or thrown far off.
    if (s.z <= view.camera->nearClipPlane * 0.5f) return false;
    out[i] = glm::vec2(s);
  }
  return true;
}

void UiDraw::DrawTree(eng::Node& n, View view) {
  if (!n.activeSelf() || n.destroyed()) return;
  eng::RectTransform* rt = eng::FindRect(n);
  if (rt) {
    if (eng::CanvasGroup* g = rt->group(); g && g->enabled())
      view.alpha = (g->ignoreParentGroups ? 1.0f : view.alpha) * g->alpha;
    if (view.alpha <= 0.0f) return;  // nothing below can show
    glm::vec2 c[4];
    const bool onScreen = Corners(*rt, view, c);
    eng::Mask* mask = rt->mask();
    const bool masking = mask && mask->enabled();
    eng::Graphic* g = rt->graphic();
    // A graphic wholly off the screen is not drawn (its children may still show).
    bool inView = onScreen;
    if (inView) {
      const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
      const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
      inView = hi.x >= 0.0f && hi.y >= 0.0f && lo.x <= screen_.x && lo.y <= screen_.y;
    }
    if (inView && g && g->enabled() && (!masking || mask->showMaskGraphic)) {
      ApplyClip(view.clip);
      // Pixels per UI unit where the graphic stands (canvas scale, or how near a world canvas is).
      const float width = rt->width();
      const float unitPixels = width > 1e-3f ? glm::length(c[1] - c[0]) / width : 1.0f;
      if (auto* img = dynamic_cast<eng::Image*>(g))
        DrawImage(*img, c, unitPixels, view);
      else if (auto* raw = dynamic_cast<eng::RawImage*>(g))
        DrawRawImage(*raw, c, view);
      else if (auto* text = dynamic_cast<eng::Text*>(g))
        DrawText(*text, c, unitPixels, view);
      else if (auto* mesh = dynamic_cast<eng::MeshGraphic*>(g))
        DrawMeshGraphic(*mesh, view);
    }
    if (masking) {
      if (!onScreen) return;
      Clip clip{glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])), glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
      if (view.clip) {
        clip.min = glm::max(clip.min, view.clip->min);
        clip.max = glm::min(clip.max, view.clip->max);
      }
      if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) return;  // clipped away whole
      view.clip = clip;
    }
  }
  for (auto& child : n.children()) DrawTree(*child, view);
}

void UiDraw::DrawImage(eng::Image& img, const glm::vec2 c[4], float unitPixels, const View& view) {
  glm::vec4 colour = img.drawnColor();
  colour.a *= view.alpha;
  if (colour.a <= 0.0f) return;
  const float w = glm::length(c[1] - c[0]), h = glm::length(c[3] - c[0]);
  if (w < 0.5f || h < 0.5f) return;
  const std::string& sprite = img.sprite();
  // A plain panel with no sprite is a soft rounded card too, unless it fills the screen (a dimmer, a backdrop).
  const bool screenWide = w >= screen_.x - 1.0f && h >= screen_.y - 1.0f;
  const float radius = sprite.empty() ? (screenWide ? 0.0f : PlainRadius(w, h, unitPixels))
                                      : SpriteRadius(sprite, w, h, unitPixels);

  if (img.type != eng::Image::Type::Filled) {
    if (DrawNamedPicture(*draw_, sprite, c, colour)) return;
    const eng::Selectable* control = img.node()->GetComponent<eng::Selectable>();
    if (control && control->StateGraphic() == &img) {
      DrawButtonFace(c, colour, radius, unitPixels, control->currentState() == eng::Selectable::State::Pressed);
      return;
    }
    draw_->Quad(c, colour, radius);
    return;
  }
  const float amount = std::clamp(img.fillAmount(), 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  using FM = eng::Image::FillMethod;
  if (img.fillMethod == FM::Horizontal || img.fillMethod == FM::Vertical) {
    const bool fromEnd = img.fillOrigin == 1;  // right, or top
    const float a = fromEnd ? 1.0f - amount : 0.0f, b = fromEnd ? 1.0f : amount;
    glm::vec2 q[4];
    if (img.fillMethod == FM::Horizontal) {
      q[0] = Lerp(c, a, 0);
      q[1] = Lerp(c, b, 0);
      q[2] = Lerp(c, b, 1);
      q[3] = Lerp(c, a, 1);
    } else {
      q[0] = Lerp(c, 0, a);
      q[1] = Lerp(c, 1, a);
      q[2] = Lerp(c, 1, b);
      q[3] = Lerp(c, 0, b);
    }
    draw_->Quad(q, colour, std::min(radius, 0.5f * std::min(glm::length(q[1] - q[0]), h)));
    return;
  }

  // Radial fills: a fan from the centre (or an edge's middle, or a corner)
  // swept from the origin's direction, in the rectangle's own 0..1 square.
  glm::vec2 centre(0.5f);
  float start = -90.0f, sweep = 360.0f;
  const int o = img.fillOrigin & 3;
  if (img.fillMethod == FM::Radial360) {
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    start = starts[o];
  } else if (img.fillMethod == FM::Radial180) {
    const glm::vec2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};  // bottom, left, top, right
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    centre = centres[o];
    start = starts[o];
    sweep = 180.0f;
  } else {
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = corners[o];
    start = starts[o];
    sweep = 90.0f;
  }
  const float dir = img.fillClockwise ? -1.0f : 1.0f;
  // Counter-clockwise part fills start from the other end of their arc.
  if (img.fillMethod != FM::Radial360 && !img.fillClockwise) start -= sweep;
  const bool round = radius >= 0.5f * std::min(w, h) - 0.5f;
  const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * sweep / 360.0f * amount)));
  std::vector<glm::vec2> pts{Lerp(c, centre.x, centre.y)};
  std::vector<glm::vec4> cols{colour};
  std::vector<uint32_t> idx;
  for (int i = 0; i <= steps; ++i) {
    const float ang = glm::radians(start + dir * sweep * amount * static_cast<float>(i) / static_cast<float>(steps));
    const glm::vec2 d(std::cos(ang), std::sin(ang));
    float t;
    if (round && img.fillMethod == FM::Radial360) {
      t = 0.5f;
    } else {
      // Distance along d from the centre to the square's border.
      t = 1e9f;
      for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) continue;
        const float edge = d[axis] > 0 ? 1.0f : 0.0f;
        const float k = (edge - centre[axis]) / d[axis];
        if (k >= 0.0f) t = std::min(t, k);
      }
    }
    const glm::vec2 p = centre + d * t;
    pts.push_back(Lerp(c, p.x, p.y));
    cols.push_back(colour);
    if (i > 0) idx.insert(idx.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
  }
  draw_->Triangles(pts, cols, idx);
}

// A button stands on a darker lip of its own colour; pressed, it sinks onto
// the lip. (A gloss over the face cost the software renderer more than it gave.)
void UiDraw::DrawButtonFace(const glm::vec2 c[4], const glm::vec4& colour, float radius, float unitPixels,
                            bool pressed) {
  const glm::vec2 up = c[3] - c[0];
  const float h = glm::length(up);
  const glm::vec2 down = h > 0.0f ? -up / h : glm::vec2(0.0f, -1.0f);
  const float lip = std::clamp(5.0f * unitPixels, 1.0f, 0.12f * h);
  const float sink = pressed ? 0.7f * lip : 0.0f;
  glm::vec2 base[4], face[4];
  for (int i = 0; i < 4; ++i) {
    base[i] = c[i] + down * lip;
    face[i] = c[i] + down * sink;
  }
  // The lip reaches up only past the face's rounded corners: what lies under
  // the face would be shaded for nothing.
  // A see-through face shows the lip through it: then the lip spans it whole, evenly.
  const float reach = colour.a < 0.99f ? h : std::min(h, std::max(radius, lip) + lip);
  base[2] = base[1] - down * reach;
  base[3] = base[0] - down * reach;
  glm::vec4 shade(glm::vec3(colour) * 0.62f, colour.a);
  draw_->Quad(base, shade, std::min(radius, 0.5f * reach));
  draw_->Quad(face, colour, radius);
}

void UiDraw::DrawRawImage(eng::RawImage& img, const glm::vec2 c[4], const View& view) {
  glm::vec4 colour = img.drawnColor();
  colour.a *= view.alpha;
  if (colour.a <= 0.0f) return;
  GLuint tex = 0;
  if (img.texture && img.texture->width > 0 && img.texture->height > 0) tex = TextureOf(img.texture);
  const eng::Rect& uv = img.uvRect;
  draw_->Quad(c, colour, 0.0f, tex, glm::vec4(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height));
}

void UiDraw::DrawText(eng::Text& text, const glm::vec2 c[4], float unitPixels, const View& view) {
  if (text.text().empty()) return;
  glm::vec4 colour = text.drawnColor();
  colour.a *= view.alpha;
  if (colour.a <= 0.0f) return;
  const float pixels = static_cast<float>(text.fontSize) * unitPixels;
  if (pixels < 3.0f) return;
  // The size the text is rendered at: a world-space text at its own size; a
  // screen text at its size on the screen, in a few steps only, so a text that
  // is scaled by a tween does not make a new texture every frame.
  int size = view.world ? static_cast<int>(std::lround(static_cast<float>(text.fontSize) * kWorldTextPixelsPerUnit))
                        : static_cast<int>(std::lround(pixels));
  if (size > 32)
    size = (size + 2) / 4 * 4;
  else if (size > 16)
    size = (size + 1) / 2 * 2;
  size = std::clamp(size, kSmallestTextPixels, kLargestTextPixels);
  const float scale = pixels / static_cast<float>(size);

  const std::string shown = ShownText(text.text(), text.richText);
  const FontFile& font = FontFor(text.font, shown);
  // The alignments run upper-left to lower-right, three to a row.
  const int a = static_cast<int>(text.alignment);
  const int alignX = a % 3;                               // left, centre, right
  const int alignY = a / 3 == 0 ? 2 : a / 3 == 1 ? 1 : 0;  // Draw2D counts 0 bottom, 2 top
  const glm::vec2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  const glm::vec2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  // Wrap width in the rendered pixels, in steps of 8, for the same reason as
  // the sizes; a world-space text's from its own width.
  const float boxPixels = view.world ? eng::FindRect(*text.node())->width() * static_cast<float>(size) /
                                           static_cast<float>(text.fontSize)
                                     : (mx.x - mn.x) / scale;
  const int wrap = std::min(kWidestWrapPixels, (static_cast<int>(std::ceil(boxPixels)) + 7) / 8 * 8);
  // Lines break only between words: a word wider than the box shrinks the text
  // until it fits, rather than being split inside ("Aspectos" stays whole).
  if (const int widest = draw_->WidestWord(shown, font.path, font.face, size); widest > wrap && wrap > 0) {
    int fitted = std::max(kSmallestTextPixels, size * wrap / widest);
    while (fitted > kSmallestTextPixels && draw_->WidestWord(shown, font.path, font.face, fitted) > wrap) --fitted;
    size = fitted;
  }
  draw_->Text(shown, font.path, font.face, size, mn, mx, colour, alignX, alignY, scale, wrap, view.world);
}

void UiDraw::DrawMeshGraphic(eng::MeshGraphic& g, const View& view) {
  const eng::MeshBuilder& mb = g.mesh();
  if (mb.vertices().empty() || mb.indices().empty()) return;
  const glm::mat4 m = g.node()->localToWorld();
  std::vector<glm::vec2> pts;
  std::vector<glm::vec4> cols;
  pts.reserve(mb.vertices().size());
  cols.reserve(mb.vertices().size());
  for (const eng::UiVertex& v : mb.vertices()) {
    const glm::vec3 w(m * glm::vec4(v.position, 1.0f));
    pts.push_back(view.camera ? glm::vec2(view.camera->WorldToScreenPoint(w)) : glm::vec2(w));
    // Vertex colours are bytes, so 255 becomes 1. The inherited alpha touches only the fourth
    // component.
    cols.push_back(glm::vec4(v.color[0], v.color[1], v.color[2], v.color[3]) / 255.0f *
                   glm::vec4(1.0f, 1.0f, 1.0f, view.alpha));
  }
  std::vector<uint32_t> idx;
  idx.reserve(mb.indices().size());
  for (int i : mb.indices())
    if (i >= 0) idx.push_back(static_cast<uint32_t>(i));
  draw_->Triangles(pts, cols, idx);
}

void UiDraw::DrawLabels(eng::World& world, int height) {
  auto* gui = world.FindService<eng::ImmediateGui>();
  if (!gui) return;
  const FontFile& latin = fonts_[kColumnEnglish];
  for (const auto& label : gui->labels()) {
    if (label.text.empty()) continue;
    // Label rectangles count y down from the top of the screen.
    const glm::vec2 mn(label.rect.x, static_cast<float>(height) - (label.rect.y + label.rect.height));
    // Flips y: on a screen 600 high, a label at y 10 with height 20 spans 570 to 590.
    const glm::vec2 mx(label.rect.x + label.rect.width, static_cast<float>(height) - label.rect.y);
    const FontFile& font = HasCjk(label.text) ? FontFor("", label.text) : latin;
    // Labels sit at the top left of their box and are drawn at scale 1, with sizes below 4 raised
    // to 4.
    draw_->Text(label.text, font.path, font.face, std::max(4, label.fontSize), mn, mx, label.color, 0, 2, 1.0f,
                static_cast<int>(label.rect.width));
  }
}

}  // namespace app
