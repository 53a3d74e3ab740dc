#include "app/Draw2D.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/Gl.h"
#include "app/WidestWord.h"
#include "engine/core/Log.h"

namespace app {

namespace {
const char* kVs = R"(#version 330 core
layout(location=0) in vec2 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColour;
layout(location=3) in vec2 aLocal;
layout(location=4) in vec3 aShape;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColour; out vec2 vLocal; flat out vec3 vShape;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv; vColour = aColour; vLocal = aLocal; vShape = aShape;
})";
// Rounded corners by a signed distance to a rounded box in the quad's own
// pixels; each vertex carries its quad's corner radius and size (vShape), so
// quads of one texture go in one draw. Three programs of it: the software
// renderer pays for every step of a shader at every pixel, so plain shapes
// (the most of the pixels) read no texture and pictures and texts, which have
// no rounded corners, work out no corners.
const char* kFs = R"(
in vec2 vUv; in vec4 vColour; in vec2 vLocal; flat in vec3 vShape;
uniform sampler2D uTex;
out vec4 frag;
void main() {
#ifdef TEXTURED
  vec4 c = texture(uTex, vUv) * vColour;
#else
  vec4 c = vColour;
#endif
#ifdef ROUNDED
  float uRadius = vShape.x;
  if (uRadius > 0.0) {
    vec2 h = vShape.yz * 0.5;
    vec2 q = abs(vLocal - h) - (h - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
#endif
  frag = c;
})";

// The smaller levels of a texture whose full size is bound already, each the
// mean of 2x2 pixels of the one above (the last row or column of an odd size
// is left out, as the level sizes round down). Made here rather than with
// glGenerateMipmap: the software renderer makes those by drawing, which
// stops the frame it is in the middle of.
void UploadMipmaps(std::vector<uint8_t> level, int width, int height, int channels) {
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int n = 1; width > 1 || height > 1; ++n) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> next(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
    for (int y = 0; y < h; ++y) {
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        for (int c = 0; c < channels; ++c) {
          auto at = [&](int px, int py) {
            return static_cast<int>(level[(static_cast<size_t>(py) * static_cast<size_t>(width) +
                                           static_cast<size_t>(px)) * static_cast<size_t>(channels) +
                                          static_cast<size_t>(c)]);
          };
          const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
          next[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                   static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, n, channels == 1 ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                 next.data());
    CountUpload(next.size());
    level = std::move(next);
    width = w;
    height = h;
  }
}

}  // namespace

bool Draw2D::Init() {
  for (int k = 1; k < kPrograms; ++k) {
    const std::string head = std::string("#version 330 core\n") + (k & kTextured ? "#define TEXTURED\n" : "") +
                             (k & kRounded ? "#define ROUNDED\n" : "");
    Program& p = programs_[k];
    p.program = MakeProgram(kVs, (head + kFs).c_str());
    if (!p.program) return false;
    p.uScreen = glGetUniformLocation(p.program, "uScreen");
    p.uTex = glGetUniformLocation(p.program, "uTex");
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(32));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(40));
  glBindVertexArray(0);
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (TTF_Init() != 0) eng::Log::Error(eng::Str("text rendering unavailable: ", TTF_GetError()));
  return true;
}

void Draw2D::Shutdown() {
  for (auto& [k, t] : texts_) glDeleteTextures(1, &t.texture);
  texts_.clear();
  textBytes_ = 0;
  widest_.clear();
  for (auto& [k, f] : fonts_)
    if (f.face) TTF_CloseFont(f.face);
  fonts_.clear();
  if (TTF_WasInit()) TTF_Quit();
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  for (Program& p : programs_) glDeleteProgram(p.program);
}

void Draw2D::Begin(int width, int height, int frame) {
  batch_.clear();
  clipOn_ = false;
  glDisable(GL_SCISSOR_TEST);
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  frame_ = frame;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Texts not drawn for a while go, so the cache stays small.
  if (frame % 300 == 0) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame - it->second.lastUsed > 600)
        DropText(it++);
      else
        ++it;
    }
  }
}

void Draw2D::DropText(decltype(texts_)::iterator it) {
  glDeleteTextures(1, &it->second.texture);
  textBytes_ -= it->second.bytes;
  texts_.erase(it);
}

void Draw2D::Quad(const glm::vec2 c[4], const glm::vec4& colour, float radius, GLuint texture, glm::vec4 uv) {
  const float w = glm::length(c[1] - c[0]), h = glm::length(c[3] - c[0]);
  const float r = std::min(radius, 0.5f * std::min(w, h));
  const V verts[6] = {
      {c[0].x, c[0].y, uv.x, uv.y, colour.r, colour.g, colour.b, colour.a, 0, 0, r, w, h},
      {c[1].x, c[1].y, uv.z, uv.y, colour.r, colour.g, colour.b, colour.a, w, 0, r, w, h},
      {c[2].x, c[2].y, uv.z, uv.w, colour.r, colour.g, colour.b, colour.a, w, h, r, w, h},
      {c[0].x, c[0].y, uv.x, uv.y, colour.r, colour.g, colour.b, colour.a, 0, 0, r, w, h},
      {c[2].x, c[2].y, uv.z, uv.w, colour.r, colour.g, colour.b, colour.a, w, h, r, w, h},
      {c[3].x, c[3].y, uv.x, uv.w, colour.r, colour.g, colour.b, colour.a, 0, h, r, w, h},
  };
  Batch(texture ? texture : white_);
  batch_.insert(batch_.end(), std::begin(verts), std::end(verts));
  batchRounded_ = batchRounded_ || r > 0.0f;
}

void Draw2D::Batch(GLuint texture) {
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
}

void Draw2D::Flush() {
  if (batch_.empty()) return;
  // Plain shapes (the white texture) may be rounded; pictures and texts are not, unless one asked for it.
  const Program& p = programs_[batchTexture_ == white_ ? kRounded : batchRounded_ ? kTextured | kRounded : kTextured];
  glUseProgram(p.program);
  glUniform2f(p.uScreen, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(p.uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(V)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  CountUpload(batch_.size() * sizeof(V));
  CountDraw(static_cast<long>(batch_.size()));
  batch_.clear();
  batchRounded_ = false;
}

void Draw2D::Rect(glm::vec2 mn, glm::vec2 mx, const glm::vec4& colour, float radius) {
  const glm::vec2 c[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  Quad(c, colour, radius);
}

void Draw2D::Triangles(const std::vector<glm::vec2>& p, const std::vector<glm::vec4>& col,
                       const std::vector<uint32_t>& idx) {
  Batch(white_);
  for (uint32_t i : idx) {
    if (i >= p.size()) continue;
    const glm::vec4 c = i < col.size() ? col[i] : glm::vec4(1);
    batch_.push_back({p[i].x, p[i].y, 0, 0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0});
  }
}

void Draw2D::SetClip(bool on, glm::vec2 mn, glm::vec2 mx) {
  const glm::ivec4 box(static_cast<GLint>(mn.x), static_cast<GLint>(mn.y),
                       static_cast<GLsizei>(std::max(0.0f, mx.x - mn.x)), static_cast<GLsizei>(std::max(0.0f, mx.y - mn.y)));
  if (on == clipOn_ && (!on || box == clip_)) return;  // the batch goes on
  Flush();
  clipOn_ = on;
  clip_ = box;
  if (!on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.z, box.w);
}

int Draw2D::WidestWord(const std::string& text, const std::string& file, int index, int size) {
  auto key = std::make_tuple(text, file, index, size);
  if (auto it = widest_.find(key); it != widest_.end()) return it->second;
  TTF_Font* f = Font(file, index, size);
  if (!f) return 0;
  const int widest = app::WidestWord(text, f);
  // Texts that change (counters, timers) would grow the table without end: it starts over now and then.
  if (widest_.size() >= 4096) widest_.clear();
  widest_.emplace(std::move(key), widest);
  return widest;
}

// One face per file and face index, set to each size as it is asked for: a
// face per size would hold its own copy of the font's tables and shaping plans
// (some 200 KB a size), and the texts of a campaign come in many sizes.
TTF_Font* Draw2D::Font(const std::string& file, int index, int size) {
  auto key = std::make_pair(file, index);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    // No file: no font was found at start, which was said then.
    TTF_Font* f = TTF_WasInit() && !file.empty() ? TTF_OpenFontIndex(file.c_str(), size, index) : nullptr;
    if (!f && !file.empty()) eng::Log::Warning(eng::Str("font ", file, " did not open: ", TTF_GetError()));
    fonts_[key] = {f, size};
    return f;
  }
  OpenFont& open = it->second;
  if (open.face && open.size != size) {
    if (TTF_SetFontSize(open.face, size) != 0) {
      eng::Log::Warning(eng::Str("font ", file, " did not take size ", size, ": ", TTF_GetError()));
      return nullptr;
    }
    open.size = size;
  }
  return open.face;
}

TextTexture* Draw2D::TextTex(const std::string& text, const std::string& file, int index, int size, int wrap,
                             int alignX, bool mipmapped) {
  wrap = std::max(0, wrap);
  auto key = std::make_tuple(text, file, index, size, wrap, alignX, mipmapped);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = Font(file, index, size);
  if (!f || text.empty()) return nullptr;
  TTF_SetFontWrappedAlign(f, alignX == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : alignX == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  TextTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  t.lastUsed = frame_;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // White glyphs keep only their coverage, a quarter of the memory, read back
  // as white with that alpha; a text in colours (a colour font) keeps them all.
  const size_t w = static_cast<size_t>(t.width), h = static_cast<size_t>(t.height);
  std::vector<uint8_t> coverage(w * h);
  bool white = true;
  for (size_t y = 0; y < h && white; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * static_cast<size_t>(rgba->pitch);
    for (size_t x = 0; x < w; ++x) {
      const uint8_t* p = row + 4 * x;  // r, g, b, a
      if (p[3] != 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255)) {
        white = false;
        break;
      }
      coverage[y * w + x] = p[3];
    }
  }
  if (white) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    t.bytes = w * h;
  } else {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    t.bytes = w * h * 4;
  }
  CountUpload(t.bytes);
  if (mipmapped) {
    if (white) {
      UploadMipmaps(std::move(coverage), t.width, t.height, 1);
    } else {
      std::vector<uint8_t> pixels(w * h * 4);
      for (size_t y = 0; y < h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * static_cast<size_t>(rgba->pitch), w * 4,
                    pixels.begin() + static_cast<long>(y * w * 4));
      UploadMipmaps(std::move(pixels), t.width, t.height, 4);
    }
    t.bytes += t.bytes / 3;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  // Over the budget, the least recently drawn texts go (never one drawn this frame).
  textBytes_ += t.bytes;
  while (textBytes_ > kTextBudgetBytes) {
    auto oldest = texts_.end();
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
      if (it->second.lastUsed < frame_ && (oldest == texts_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == texts_.end()) break;
    DropText(oldest);
  }
  return &(texts_[key] = t);
}

// Renders the text to learn its size, which also leaves the texture in the cache for a matching
// unwrapped, left-aligned draw.
glm::vec2 Draw2D::Measure(const std::string& text, const std::string& file, int index, int size) {
  TextTexture* t = TextTex(text, file, index, size);
  return t ? glm::vec2(t->width, t->height) : glm::vec2(0);
}

void Draw2D::Text(const std::string& text, const std::string& file, int index, int size, glm::vec2 mn,
                  glm::vec2 mx, const glm::vec4& colour, int ax, int ay, float scale, int wrapWidth, bool mipmapped) {
  TextTexture* t = TextTex(text, file, index, std::max(4, size), wrapWidth, ax, mipmapped);
  if (!t) return;
  float w = static_cast<float>(t->width) * scale, h = static_cast<float>(t->height) * scale;
  // Shrink a text that doesn't fit its box, as a best-fit text would.
  const float bw = mx.x - mn.x, bh = mx.y - mn.y;
  if (bw > 0 && w > bw) {
    h *= bw / w;
    w = bw;
  }
  const float x = ax == 0 ? mn.x : ax == 2 ? mx.x - w : 0.5f * (mn.x + mx.x - w);
  const float y = ay == 0 ? mn.y : ay == 2 ? mx.y - h : 0.5f * (mn.y + mx.y - h);
  (void)bh;
  // The texture's first row is the text's top.
  const glm::vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Quad(c, colour, 0.0f, t->texture, glm::vec4(0, 1, 1, 0));
}

}  // namespace app
