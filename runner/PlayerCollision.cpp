#include "runner/PlayerCollision.h"

#include "foundation/PhysicsLayers.h"
#include "runner/ObsControl.h"
#include "runner/RunnerAnalytics.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/SlotMachines.h"
#include "runner/TestCurvy.h"
#include "runner/WeaponController.h"

void PlayerCollision::OnTriggerEnter(eng::Collider& other) {
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  WeaponController* wc = hero->weaponController.get();
  if (!wc || !wc->startShoot) return;
  eng::Node* obj = other.node();
  if (obj->layer() != kObstacleLayer) return;
  TestCurvy::instance()->Die();
  std::string propType = "obstacle";
  if (ObsControl* cage = obj->GetComponent<ObsControl>()) {
    eng::Node* model = cage->DinosaurModel.get();
    propType = model ? model->name() : std::string();
  } else if (obj->GetComponent<SlotMachines>()) {
    propType = "SlotMachines";
  }
  ThinkingSetData(obj, propType);
}

void PlayerCollision::ThinkingSetData(eng::Node* tr, const std::string& propType) {
  runner_analytics::Upload("run_choice",
                           Vorn::ThinkingDataManager::SetRunchoice(tr->name(), propType, -100.0f, "fail"));
  runner_analytics::Upload("finish_run", Vorn::ThinkingDataManager::SetFinishRun("Fail", "Obs:" + propType));
}
