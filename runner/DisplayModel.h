// A dinosaur unit made into a plain display model (caged, following, riding):
// tag and layer "Follow" (when the layer is named), no colliders, no life bar.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace runner {

inline void MakeDisplayModel(eng::Node* n) {
  if (!n) return;
  n->SetTag("Follow");
  if (n->world())
    if (int layer = n->world()->NameToLayer("Follow"); layer >= 0) n->SetLayer(layer);
  // Switched off at once and removed at the frame's end (an immediate removal
  // would pull the collider out from under objects still waking with it).
  for (eng::Collider* c : n->GetComponentsInChildren<eng::Collider>(true)) {
    c->SetEnabled(false);
    if (n->world()) n->world()->Destroy(c);
  }
  if (eng::Node* bar = n->Find("LifeBarHolder")) bar->SetActive(false);
}

}  // namespace runner
