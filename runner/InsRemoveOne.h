// InsRemoveOne: the row of multiplier plates beyond the end trigger. They
// only decorate: 52 plates, 1.6465 units apart, showing 1.2 up to 11.4.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

class InsRemoveOne : public eng::Component {
 public:
  static constexpr int kPlateCount = 52;
  static constexpr float kRowLength = 8.2325f;  // world units per five plates

  eng::Handle<eng::Node> removeOnePF;  // the plate template; its first child's first child carries the caption
  eng::Vec3 add{0.0f};                 // not used

  // Lays the plates.
  void Awake() override;

  const char* TypeName() const override { return "InsRemoveOne"; }

 private:
  bool laid_ = false;  // a copy of a row already laid keeps its plates
};
