#include "runner/PlayerMods.h"

#include "rewards/Skin.h"

void PlayerMods::GetAllModSkins(Skin* skin) { modSkins.emplace_back(skin); }
