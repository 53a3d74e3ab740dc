#include "rewards/Skin.h"

#include <string>

#include "engine/Prefs.h"

void Skin::GetSkin(bool idbuy, bool isGet) {
  (void)idbuy;
  (void)isGet;
  skin->isGet = true;
  eng::Prefs::SetInt("isGet" + std::to_string(skin->id), 1);
  eng::Prefs::Save();
}
