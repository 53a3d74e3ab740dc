// Draw2D: screen-space drawing for the UI: rectangles with colour, rounded
// corners, an optional texture and a fill (for fill-amount images), and text
// rendered with SDL2_ttf into cached textures.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace app {

struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;  // pixels
  int lastUsed = 0;           // frame number, for eviction
  size_t bytes = 0;           // of the texture, mipmaps included
};

class Draw2D {
 public:
  bool Init();
  void Shutdown();
  // Starts a frame of a screen of w x h pixels (origin bottom-left).
  void Begin(int width, int height, int frame);

  // A quad given by its four corners (bottom-left, bottom-right, top-right, top-left) in pixels.
  void Quad(const glm::vec2 corners[4], const glm::vec4& colour, float cornerRadius = 0.0f, GLuint texture = 0,
            glm::vec4 uvRect = {0, 0, 1, 1});
  // An axis-aligned rectangle.
  void Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, float cornerRadius = 0.0f);
  // Text inside a box; align: 0 left, 1 centre, 2 right (x), same for y (0 bottom, 1 middle, 2 top).
  // Lines break at wrapWidth pixels of the rendered size (0: only at line breaks).
  // Width in pixels of the widest word of the text (words split at blanks and
  // line breaks; words of characters beyond Latin, such as CJK, may break
  // anywhere and count 0); 0 when the font is missing.
  int WidestWord(const std::string& text, const std::string& fontFile, int fontIndex, int pixelSize);
  // `mipmapped`: the texture gets mipmaps, for a text drawn much smaller than rendered (one in the scene).
  void Text(const std::string& text, const std::string& fontFile, int fontIndex, int pixelSize, glm::vec2 min,
            glm::vec2 max, const glm::vec4& colour, int alignX = 1, int alignY = 1, float scale = 1.0f,
            int wrapWidth = 0, bool mipmapped = false);
  // Bytes of text textures held now.
  size_t textBytes() const { return textBytes_; }
  // The most the text textures may hold; beyond it the least recently drawn go.
  static constexpr size_t kTextBudgetBytes = size_t{8} << 20;
  // Measures text in pixels at a size.
  glm::vec2 Measure(const std::string& text, const std::string& fontFile, int fontIndex, int pixelSize);
  // Draws what was batched; everything drawn is on the screen after it (call at the end of a frame's UI).
  void Flush();
  // Clipping to a rectangle (scroll view masks); empty to stop.
  void SetClip(bool on, glm::vec2 min = {}, glm::vec2 max = {});
  void Triangles(const std::vector<glm::vec2>& points, const std::vector<glm::vec4>& colours,
                 const std::vector<uint32_t>& indices);

 private:
  TTF_Font* Font(const std::string& file, int index, int size);
  TextTexture* TextTex(const std::string& text, const std::string& file, int index, int size, int wrap = 0,
                       int alignX = 0, bool mipmapped = false);
  void DropText(std::map<std::tuple<std::string, std::string, int, int, int, int, bool>, TextTexture>::iterator it);
  // Vertex: position, texture point, colour, point in the quad's own pixels, corner radius and quad size.
  struct V {
    float x, y, u, v, r, g, b, a, lx, ly, radius, w, h;
  };
  // Quads and triangles wait in one list while they share a texture and a clip.
  void Batch(GLuint texture);
  std::vector<V> batch_;
  GLuint batchTexture_ = 0;
  bool clipOn_ = false;
  glm::ivec4 clip_{0};
  // The quad program in its variants: reading the texture, rounding the corners (0: unused).
  static constexpr int kTextured = 1, kRounded = 2, kPrograms = 4;
  struct Program {
    GLuint program = 0;
    GLint uScreen = -1, uTex = -1;
  };
  Program programs_[kPrograms];
  bool batchRounded_ = false;  // a quad of the batch has rounded corners
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  int width_ = 1, height_ = 1, frame_ = 0;
  struct OpenFont {
    TTF_Font* face = nullptr;  // null: the file did not open (said once)
    int size = 0;              // pixels, the size it is set to now
  };
  std::map<std::pair<std::string, int>, OpenFont> fonts_;  // by file and face index
  std::map<std::tuple<std::string, std::string, int, int, int, int, bool>, TextTexture> texts_;
  size_t textBytes_ = 0;
  // Widest-word widths by text, font file, face and size: measuring shapes every word.
  std::map<std::tuple<std::string, std::string, int, int>, int> widest_;
};

}  // namespace app
