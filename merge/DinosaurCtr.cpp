#include "merge/DinosaurCtr.h"

#include <algorithm>

#include "engine/Prefs.h"

void DinosaurCtr::Init() {
  ResetBattle();
}

void DinosaurCtr::AddBuyLevel() {
  const int ground = std::min(eng::Prefs::GetInt(buyLevelString, 0) + 1, kMaxBuyLevel);
  const int fly = std::min(eng::Prefs::GetInt(flyBuyLevelString, 0) + 1, kMaxFlyBuyLevel);
  eng::Prefs::SetInt(buyLevelString, ground);
  eng::Prefs::SetInt(flyBuyLevelString, fly);
}
