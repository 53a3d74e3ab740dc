// KindPhoto: a picture drawn from flat shapes instead of a bitmap: the
// dinosaur kinds' side views in the collection book and the skins' pictures
// in the shop. Pictures are registered by name (the name a record keeps as
// its photo); the graphic's colour multiplies the shapes' own colours, so a
// black colour shows the silhouette.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/MeshGraphic.h"

class KindPhoto : public eng::MeshGraphic {
 public:
  // One convex shape of a picture: its outline in the picture's unit square
  // (0..1, y up) and its colour.
  struct Shape {
    std::vector<eng::Vec2> outline;
    eng::Vec4 color{1.0f};
  };

  // A picture drawn in the pictures' one style, as triangles in the unit
  // square: a soft shadow under the silhouette, a dark ink outline round it,
  // then the shapes, each lighter at its top than at its bottom.
  struct Drawn {
    std::vector<eng::Vec2> points;
    std::vector<eng::Vec4> colors;
    std::vector<uint32_t> indices;
  };
  static Drawn Draw(const std::vector<Shape>& shapes);
  // The styled triangles of a registered picture, made once per registration; nullptr when none.
  static const Drawn* FindDrawn(const std::string& name);

  // Registers (or replaces) the picture of a name.
  static void Register(const std::string& name, std::vector<Shape> shapes);
  // The picture of a name, or nullptr.
  static const std::vector<Shape>* Find(const std::string& name);
  // Forgets every picture (tests).
  static void Clear();

  // The name of the picture shown.
  const std::string& photo() const { return photo_; }
  // Shows the picture of this name (none registered: nothing is drawn).
  void SetPhoto(const std::string& name);

  const char* TypeName() const override { return "KindPhoto"; }

 protected:
  void OnPopulateMesh(eng::MeshBuilder& mb) override;

 private:
  static std::map<std::string, std::vector<Shape>>& Pictures();
  static std::map<std::string, Drawn>& DrawnPictures();
  std::string photo_;
};
