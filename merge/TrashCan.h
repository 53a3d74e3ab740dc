// TrashCan: the board's trash can. For now only its showing, which does nothing yet.
#pragma once

#include "foundation/Singleton.h"

class TrashCan : public Singleton<TrashCan> {
 public:
  // Slides the trash can in after `delay` seconds.
  void Show(float delay) { (void)delay; }
  const char* TypeName() const override { return "TrashCan"; }
};
