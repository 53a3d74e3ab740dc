// CanvasGroup: transparency and input switches for a whole UI subtree.
//
// Nested groups multiply their alpha and restrict: a subtree is interactable
// or blocks the pointer only when every group above it says so, up to a
// group that ignores its parents. Alpha never changes what the pointer hits:
// a transparent panel still catches it until blocksRaycasts is off.
// Depends on: RectTransform.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;            // 0..1, multiplies every graphic below
  bool interactable = true;      // controls below react to the pointer
  bool blocksRaycasts = true;    // graphics below can catch the pointer
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on n and above it.
  static float EffectiveAlpha(const Node& n);
  // Whether the enabled groups on n and above it let controls react.
  static bool AllowsInteraction(const Node& n);
  // Whether the enabled groups on n and above it let graphics catch the pointer.
  static bool AllowsRaycasts(const Node& n);

  void Awake() override;
  const char* TypeName() const override { return "CanvasGroup"; }
};

}  // namespace eng
