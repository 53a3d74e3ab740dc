#include "merge/StartFight.h"

#include <string>

#include "engine/core/Prefs.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

void StartFight::Start() {
  if (eng::Node* b = button.get()) b->SetActive(false);
}

void StartFight::SetThinkingData(bool isfirst) {
  (void)isfirst;
  if (Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance())
    td->UploadEvent(StartBattleEvent, Vorn::ThinkingDataManager::SetStartBattle(true));
}

void StartFight::OnClick() {
  // One battle at a time: a second start would count the fallen again and the battle would never end.
  if (DinosaurCtr::isInstanceAlive() && DinosaurCtr::instance()->startFighting) return;
  GameSettings::SetGameProcess(GameSettings::Battle);
  if (eng::Prefs::GetInt(DinosaurCtr::FirstFightKey, 0) != 0) {
    SetThinkingData(true);
    const int level = LevelManager::isInstanceAlive() ? LevelManager::instance()->Level() : 0;
    GAInitializer::NewDesignEvent("BattleLevelStart" + std::to_string(level));
  } else {
    eng::Prefs::SetInt(DinosaurCtr::FirstFightKey, 1);
    GAInitializer::NewDesignEvent("FirstFight");
    SetThinkingData(true);
  }
  if (eng::Node* b = button.get()) b->SetActive(false);
  if (TrashCan* trash = TrashCan::Instance()) trash->Hide(0.0f);

  DinosaurCtr* ctr = DinosaurCtr::instance();
  ctr->startSelect = false;
  ctr->startFighting = true;
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide(1.0f);
  ctr->RefreshDinosaursDict();
  ctr->SaveData();
  ctr->SetSelfCount(static_cast<int>(ctr->allSelfDinosaur.size()));
  ctr->AddEnemies();
  if (GridManager::isInstanceAlive()) GridManager::instance()->HideGridline();
}
