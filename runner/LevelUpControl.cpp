#include "runner/LevelUpControl.h"

#include "foundation/GameSettings.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "runner/TestCurvy.h"

void LevelUpControl::Start() {
  eng::Handle<LevelUpControl> self(this);
  openId_ = UI_Manager::OnOpenUI.Subscribe([self] {
    if (LevelUpControl* p = self.get()) p->canMove = false;
  });
  closeId_ = UI_Manager::OnCloseUI.Subscribe([self] {
    if (LevelUpControl* p = self.get()) {
      p->canMove = true;
      p->clickIntervalTime = kReopenInterval;
      p->node()->SetActive(true);
    }
  });
  subscribed_ = true;
}

void LevelUpControl::OnDestroy() {
  if (!subscribed_) return;
  UI_Manager::OnOpenUI.Unsubscribe(openId_);
  UI_Manager::OnCloseUI.Unsubscribe(closeId_);
  subscribed_ = false;
}

void LevelUpControl::Update() {
  if (GameSettings::GameProcess() != GameSettings::StartBefore) return;
  // An open board takes the presses (the merge phase), not the start panel.
  if (DinosaurCtr::isInstanceAlive() && DinosaurCtr::instance()->startSelect) return;
  clickIntervalTime -= world().time().deltaTime;
  eng::Input& in = world().input();
  if (!canMove || !in.pointerDown() || clickIntervalTime > 0.0f || GameSettings::instance()->isPause) return;
  if (!GameSettings::IsPointerOverGameObject(in.pointerPosition())) {
    node()->SetActive(false);
    TestCurvy::instance()->StartGame();
    UI_Manager::OnOpenUI.Raise();
  }
  clickIntervalTime = kClickInterval;
}
