// CircleImage: a round interface graphic, a disc or a ring, drawn as one
// mesh; the tutorial spotlight darkens the screen with a ring much larger
// than the screen whose thickness leaves a hole in the middle.
//
// With a sprite it catches the pointer only on what it draws (a tap in the
// ring's hole goes through); without one, anywhere in its rectangle.
#pragma once

#include <vector>

#include "engine/ui/MeshBuilder.h"
#include "foundation/BaseImage.h"

class CircleImage : public BaseImage {
 public:
  float fillPercent = 1.0f;  // part of the full circle drawn, 0..1
  bool fill = true;          // true: a disc; false: a ring
  float thickness = 5.0f;    // ring width, UI units; kept within 0 .. half the width
  int segements = 30;        // segments of the full circle
  std::vector<eng::Vec2> innerVertices;  // inner rim of the last mesh (ring only), for hit tests
  std::vector<eng::Vec2> outterVertices;  // outer rim of the last mesh, for hit tests

  // Keeps the thickness within 0 .. half the width.
  void Update() override;
  // Rebuilds the graphic (after a change of thickness).
  void UpdateInfo();
  // Whether a pointer at the screen point hits what is drawn (see above).
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const eng::Camera* cam) override;

  // True when p lies inside the outer rim and outside the inner one.
  static bool Contains(eng::Vec2 p, const std::vector<eng::Vec2>& outterVertices,
                       const std::vector<eng::Vec2>& innerVertices);
  // Adds to count the rim edges a ray from p towards +x crosses.
  static void RayCrossing(eng::Vec2 p, const std::vector<eng::Vec2>& vertices, int& count);

  const char* TypeName() const override { return "CircleImage"; }

 protected:
  void OnPopulateMesh(eng::MeshBuilder& vh) override;
};
