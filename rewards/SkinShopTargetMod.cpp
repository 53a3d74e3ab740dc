/*
 * Finds the target model through the cached handle or, failing that, the stored id, and writes the
 * id of a newly set model to the store at once unless it is null.
 */
#include "engine/Prefs.h"
#include "rewards/SkinShop.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerPlayerMove.h"

PlayerMods* SkinShop::targetMod() {
  if (PlayerMods* m = _targetMod.get()) return m;
  const int id = eng::Prefs::GetInt(PlayerModIDString, 0);
  for (auto& h : PlayerControl::RunnerPlayerMove::instance()->allMods)
    if (PlayerMods* m = h.get(); m && m->id == id) {
      _targetMod = m;
      return m;
    }
  return nullptr;
}

void SkinShop::SetTargetMod(PlayerMods* mod) {
  _targetMod = mod;
  if (!mod) return;
  eng::Prefs::SetInt(PlayerModIDString, mod->id);
  eng::Prefs::Save();
}
