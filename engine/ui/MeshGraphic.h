// MeshGraphic: a graphic drawn from a mesh it builds itself (rings, spot-
// lights). Subclasses override OnPopulateMesh; the mesh is rebuilt before
// drawing (in the frame's draw step) after SetVerticesDirty, when the graphic
// is enabled, and whenever mesh() is read while dirty. The default mesh is
// the rectangle in the colour. Depends on: Graphic, MeshBuilder, EventSystem.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"

namespace eng {

class MeshGraphic : public Graphic {
 public:
  // The last built mesh (rebuilt first when dirty).
  const MeshBuilder& mesh();
  // Builds the mesh now.
  void Rebuild();
  // Whether a rebuild is pending.
  bool dirty() const { return dirty_; }
  // Marks the mesh for a rebuild.
  void SetVerticesDirty() override;
  // Marks everything for a rebuild (mesh and material).
  void SetAllDirty() { SetVerticesDirty(); }
  // Texture the mesh is drawn with, by name; empty: plain white.
  virtual std::string mainTexture() const { return {}; }

  void OnEnable() override { SetVerticesDirty(); }
  const char* TypeName() const override { return "MeshGraphic"; }

 protected:
  // Fills the mesh, in the object's own space.
  virtual void OnPopulateMesh(MeshBuilder& mb);

 private:
  MeshBuilder mesh_;
  bool dirty_ = true;
};

}  // namespace eng
