#include "foundation/MainControl.h"

#include "engine/core/Prefs.h"
#include "engine/motion/TweenManager.h"
#include "engine/scene/World.h"
#include "foundation/LevelManager.h"
#include "foundation/UI_Manager.h"
#include "services/GAInitializer.h"

void MainControl::Awake() {
  Init();
  world().time().targetFrameRate = kTargetFrameRate;
}

void MainControl::Init() {
  main = this;
  LevelManager::instance()->Init();
  if (UI_Manager* hud = ui.get()) hud->Init();
  // A save without the key reads as 0, so the event goes out on the first arrival and not again.
  if (eng::Prefs::GetInt(kLevelFirstInitKey, 0) == 0) {
    eng::Prefs::SetInt(kLevelFirstInitKey, 1);
    GAInitializer::NewDesignEvent("LevelFirstInit");
    eng::Prefs::Save();
  }
  eng::TweenManager::Of(world()).SetCapacity(kTweenCapacity, kSequenceCapacity);
  world().KeepAlive(node());
}
