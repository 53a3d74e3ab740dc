// After an arena result: both armies and the battle state are cleared (the
// arena rebuilds the player's units from the stored roster afterwards).
#include "merge/DinosaurCtr.h"

void DinosaurCtr::PVPInit() {
  for (auto* list : {&allEnemies, &allSelfDinosaur})
    for (auto& h : *list)
      if (Dinosaur* d = h.get()) world().Destroy(d->node());
  ClearDinosaurDict();
  allEnemies.clear();
  allSelfDinosaur.clear();
  startSelect = false;
  startFighting = false;
  battleOver = false;
}
