// UiDraw: the interface part of a frame, drawn over the 3D scene with Draw2D.
//
// Root canvases go in the event system's draw order (camera and world-space
// canvases first, by camera depth, then overlays by sorting order); inside a
// canvas, parents before children, earlier siblings first. Images show their
// colour, a shape guessed from the sprite's name where we have no picture
// (circles, pill bars, rounded buttons and panels; an empty sprite is a plain
// rectangle) and their fill; raw images show a picture's pixels; texts use
// SDL2_ttf in the font of their name (fonts.json), CJK text in the language's
// CJK face; canvas groups fade, masks clip; mesh graphics draw as triangles;
// the immediate-mode labels go on top of everything.
// Depends on: Draw2D, the engine's UI tree.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Draw2D.h"
#include "content/FontTable.h"
#include "engine/ui/UI.h"
#include "engine/scene/World.h"

namespace app {

class UiDraw {
 public:
  // Reads the font list of the content data and finds its files (a missing
  // one through fontconfig); with no font at all it says so once and the
  // game runs on without texts.
  bool Init(Draw2D& draw);
  void Shutdown();
  // Draws every canvas and the labels into the bound framebuffer of width x height pixels.
  void Draw(eng::World& world, int width, int height);

 private:
  using FontFile = content::FontFile;
  struct Clip {
    glm::vec2 min, max;  // pixels
  };
  // How one canvas reaches the screen.
  struct View {
    const eng::Camera* camera = nullptr;  // nullptr: UI units are pixels already
    bool world = false;                   // a world-space canvas: an object in the scene
    float alpha = 1.0f;                   // product of the canvas groups above
    std::optional<Clip> clip;             // masks above
  };
  struct PictureTexture {
    std::weak_ptr<const eng::Picture> source;
    GLuint texture = 0;
    int lastUsed = 0;  // frame number
  };

  void DrawTree(eng::Node& n, View view);
  // Screen corners (bottom-left, bottom-right, top-right, top-left); false when behind the camera.
  bool Corners(eng::RectTransform& rt, const View& view, glm::vec2 out[4]);
  // unitPixels: screen pixels per UI unit at the graphic.
  void DrawImage(eng::Image& img, const glm::vec2 c[4], float unitPixels, const View& view);
  void DrawButtonFace(const glm::vec2 c[4], const glm::vec4& colour, float radius, float unitPixels, bool pressed);
  void DrawRawImage(eng::RawImage& img, const glm::vec2 c[4], const View& view);
  void DrawText(eng::Text& text, const glm::vec2 c[4], float unitPixels, const View& view);
  void DrawMeshGraphic(eng::MeshGraphic& g, const View& view);
  void DrawLabels(eng::World& world, int height);
  void ApplyClip(const std::optional<Clip>& clip);
  const FontFile& FontFor(const std::string& name, const std::string& text) const;
  GLuint TextureOf(const std::shared_ptr<const eng::Picture>& picture);

  Draw2D* draw_ = nullptr;
  std::vector<FontFile> fonts_;                 // by column index
  std::map<std::string, int, std::less<>> fontNames_;  // column, family or file name -> index
  std::map<const eng::Picture*, PictureTexture> pictures_;
  eng::SystemLanguage language_ = eng::SystemLanguage::English;
  int frame_ = 0;
  glm::vec2 screen_{1.0f};  // pixels
};

// The string as shown: with rich text, the colour, size, bold and italic
// tags are taken out; without it the string stays as it is.
std::string ShownText(const std::string& text, bool richText);

}  // namespace app
