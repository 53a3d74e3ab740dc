// ImmediateGui: labels drawn for one frame only (the developer overlays).
// A component calls Label during its update; the front end draws the list in
// the frame's draw step; the list starts empty at every frame's input step,
// so after World::Step it holds that frame's labels. Per world (a Service).
// Depends on: World.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "engine/ui/Rect.h"

namespace eng {

class ImmediateGui : public Service {
 public:
  struct Label {
    Rect rect;         // pixels, origin at the top-left of the screen
    glm::vec4 color;   // text colour, 0..1
    int fontSize;      // pixels
    std::string text;
  };

  explicit ImmediateGui(World& world);
  ~ImmediateGui() override;
  // The current world's labels.
  static ImmediateGui& current() { return World::Current().GetService<ImmediateGui>(); }

  // Draws a label this frame.
  void DrawLabel(const Rect& rect, std::string text, glm::vec4 color = glm::vec4(1.0f), int fontSize = 14);
  // This frame's labels, in call order.
  const std::vector<Label>& labels() const { return labels_; }

 private:
  World& world_;
  int system_ = -1;
  std::vector<Label> labels_;
};

}  // namespace eng
