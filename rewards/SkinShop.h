// SkinShop: the hero skin shop. For now only the red dot on its home button,
// which every level change shows, and the holder of the hero model it shows,
// which the HUD enlarges on the tallest phone screens.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "runner/PlayerMods.h"

class SkinShop : public Singleton<SkinShop> {
 public:
  eng::Handle<eng::Node> redPoint;  // the red dot on the home button (scene)
  eng::Handle<eng::Node> modTrans;  // holds the hero model shown in the shop (scene)

  const char* TypeName() const override { return "SkinShop"; }

  // Hero model
  static constexpr const char* PlayerModIDString = "PlayerModID";
  // The hero model worn: the hero's model whose id is stored under "PlayerModID"; none when no model has it.
  PlayerMods* targetMod();
  // Wears a model: stores its id and flushes.
  void SetTargetMod(PlayerMods* mod);

 private:
  eng::Handle<PlayerMods> _targetMod;
};
