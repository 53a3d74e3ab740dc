#include "rewards/LuckyBoxManager.h"

#include <algorithm>

#include "engine/Prefs.h"

void LuckyBoxManager::Awake() {
  Singleton<LuckyBoxManager>::Awake();
  keysCount = std::clamp(eng::Prefs::GetInt(keysCountString, 0), 0, kMaxKeys);
}

void LuckyBoxManager::Fly(eng::Vec3 pos) {
  (void)pos;  // the flying icon comes with the lucky-box screen
  AddKey(1);
}

void LuckyBoxManager::AddKey(int count) {
  keysCount = std::min(keysCount + count, kMaxKeys);
  eng::Prefs::SetInt(keysCountString, keysCount);
  eng::Prefs::Save();
}
