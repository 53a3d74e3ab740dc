// The board's side of the first-merge tip: the pair the finger points at.
#include "merge/DinosaurCtr.h"
#include "merge/High.h"

void DinosaurCtr::MergeTip() {
  if (allSelfDinosaur.size() < 2) return;
  High* tip = High::instance();
  for (size_t i = 0; i < 2; ++i) {
    Dinosaur* d = allSelfDinosaur[i].get();
    eng::Node* n = d ? d->node() : nullptr;
    if (!tip->arrowA) tip->arrowA = n;
    else if (!tip->arrowB) tip->arrowB = n;
  }
}
