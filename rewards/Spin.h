// Spin: the lucky wheel. For now only the red dot on its home button, which
// every level change shows.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/MonoSingleton.h"

class Spin : public MonoSingleton<Spin> {
 public:
  eng::Handle<eng::Node> redPoint;  // the red dot on the home button (scene)
  bool isUsing = false;             // the wheel is open or turning: the start tap waits

  const char* TypeName() const override { return "Spin"; }
};
