// GetNew: the new-dinosaur panel. For now only what the board calls: it takes
// the dinosaur to show; the panel itself comes later.
#pragma once

#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"
#include "merge/Dinosaur.h"

class GetNew : public MonoSingleton<GetNew> {
 public:
  eng::Handle<Dinosaur> ShowingDinosaur;  // the dinosaur being shown
  bool isShow = false;                    // the panel is showing

  // Fills the panel's texts for the dinosaur (nothing to fill yet).
  void UpdateInfoText(Dinosaur* dinosaur) { (void)dinosaur; }
  // Opens the panel for the dinosaur.
  void Show(Dinosaur* dinosaur) {
    ShowingDinosaur = dinosaur;
    isShow = true;
  }

  const char* TypeName() const override { return "GetNew"; }
};
