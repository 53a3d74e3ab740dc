// TrashCan: the board's trash can. For now only its hiding as a fight starts.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/MonoSingleton.h"

class TrashCan : public MonoSingleton<TrashCan> {
 public:
  // Hides the trash can over `t` seconds (nothing to hide yet).
  void Hide(float t) { (void)t; }
  const char* TypeName() const override { return "TrashCan"; }
};
