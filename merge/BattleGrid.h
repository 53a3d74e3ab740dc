// BattleGrid: one cell of the merge board, on a child of the level's cell
// holder (or an arena cell). It knows whether it is taken, which unit stands
// on it, its hover highlight (the child "tip") and the plate material it
// fades when the arena hides its board.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

#include "merge/Dinosaur.h"

class BattleGrid : public eng::Component {
 public:
  static constexpr const char* kTipName = "tip";
  static constexpr float kFadeSeconds = 0.4f;  // seconds of game time of a plate fade

  bool isUsed = false;                      // taken by a unit or by a reservation
  eng::Handle<Dinosaur> dinosaur;           // the unit standing on the cell, or none
  eng::Handle<eng::Node> tip;               // the hover highlight, the child "tip" (none without one)
  std::shared_ptr<eng::Material> gridMat;   // the plate's own material (first child's mesh renderer)
  float originalA = 1.0f;                   // that material's alpha at wake

  // Takes the highlight, the plate material and its alpha.
  void Awake() override;
  // Frees the cell and hides its highlight.
  void Init();
  // Fades the plate out.
  void HideGrid();
  // Fades the plate back to its alpha at wake.
  void ShowGrid();
  // Shows or hides the highlight (nothing without one).
  void SetTip(bool on);

  const char* TypeName() const override { return "BattleGrid"; }
};
