// LayoutElement: size wishes of a UI object for layouts (minimum, preferred,
// flexible per axis, and the priority among several sources). Values below
// 0 mean "no wish". Nothing in the engine lays out by them yet; the values
// are kept for the objects that read them.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;        // UI units
  float minHeight = -1.0f;       // UI units
  float preferredWidth = -1.0f;  // UI units
  float preferredHeight = -1.0f; // UI units
  float flexibleWidth = -1.0f;   // share of spare width
  float flexibleHeight = -1.0f;  // share of spare height
  int layoutPriority = 1;
  const char* TypeName() const override { return "LayoutElement"; }
};

}  // namespace eng
