// PoolLabel: names the pool a pooled object came from, so it can be returned
// knowing only the object.
#pragma once

#include "engine/scene/Component.h"
#include "foundation/Label.h"

class PoolLabel : public eng::Component {
 public:
  Label label;  // copy of its pool's label
};
