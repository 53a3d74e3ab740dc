// The battle side of DinosaurCtr: the two living counts, the enemies of the
// level, the one decision of a battle, its close and the hand-over to the
// result.
#include <algorithm>

#include "arena/Arena.h"
#include "arena/ArenaLoading.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "foundation/LevelManager.h"
#include "foundation/StringContainer.h"
#include "foundation/ToolsManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "rewards/Spin.h"
#include "rewards/WinPanel.h"
#include "runner/TestCurvy.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

namespace {

// The level's enemy holder: the second child of the board's floor.
constexpr int kEnemyHolderChild = 1;
// The trophies a win and a loss change, as the arena result panel adds them.
constexpr int kPvpWinTrophyEvent = WinPanel::kPvpWinTrophies;
constexpr int kPvpLoseTrophyEvent = WinPanel::kPvpLoseTrophies;

void Delay(DinosaurCtr& ctr, float seconds, std::function<void()> fn) {
  if (ToolsManager* tools = ToolsManager::Instance()) {
    tools->DelayBySecond(seconds, std::move(fn));
    return;
  }
  ctr.world().scheduler().After(ctr.life(), seconds, std::move(fn));
}

void SendFinishBattle(const std::string& result, const std::string& failReason) {
  if (Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance())
    td->UploadEvent(Vorn::StringContainer::FinishBattle, Vorn::ThinkingDataManager::SetFinishBattle(result, failReason));
}

WinPanel* Panel() { return WinPanel::instance(); }

bool InArena() {
  Arena* a = Arena::Instance();
  return a && a->isArena;
}

// Through the ad facade's interstitial entry, which runs the continuation at once.
void AfterInter(std::function<void()> fn) {
  if (AdManager* ad = AdManager::Instance())
    ad->ShowInter(std::move(fn), "PVP");
  else
    fn();
}

}  // namespace

void DinosaurCtr::SetEnemyCount(int value) {
  _enemyCount = value;
  if (value == 0) AfterInter([this] { BattleOver(true); });
}

void DinosaurCtr::SetSelfCount(int value) {
  _selfCount = value;
  if (value == 0) AfterInter([this] { BattleOver(false); });
}

void DinosaurCtr::AddEnemies() {
  allEnemies.clear();
  GridManager* grid = GridManager::isInstanceAlive() ? GridManager::instance() : nullptr;
  eng::Node* floor = grid ? grid->floor.get() : nullptr;
  eng::Node* holder = floor ? floor->child(kEnemyHolderChild) : nullptr;
  if (!holder) eng::Log::Warning("the level has no enemy holder: no enemies");
  if (holder)
    for (const auto& c : holder->children())
      if (Dinosaur* d = c->GetComponent<Dinosaur>()) allEnemies.emplace_back(d);
  SetEnemyCount(static_cast<int>(allEnemies.size()));
}

void DinosaurCtr::BattleOver(bool isWin) {
  if (battleOver) return;
  battleOver = true;
  if (!InArena()) {
    if (!isWin) ++BattleFailedCount;
  } else {
    // The opponent's figure and the hero take the result: one cheers, the other slumps.
    if (eng::Animator* enemy = ArenaLoading::enemyAnim.get()) enemy->SetBool(isWin ? "Fail" : "Success", true);
    if (TestCurvy::isInstanceAlive())
      if (eng::Animator* hero = TestCurvy::instance()->anm.get()) hero->SetBool(isWin ? "Success" : "Fail", true);
  }
  eng::Handle<DinosaurCtr> self(this);
  Delay(*this, kBattleCloseDelay, [self, isWin] {
    if (DinosaurCtr* c = self.get()) c->BattleOverOther(isWin);
  });
}

void DinosaurCtr::BattleOverOther(bool isWin) {
  eng::Node* pk = ArenaLoading::pkOb.get();
  const bool versus = pk && pk->activeInHierarchy();
  if (versus) ArenaLoading::ChangeCameraPos(nullptr);
  battleOver = true;
  const int level = LevelManager::isInstanceAlive() ? LevelManager::instance()->Level() : 0;
  GAInitializer::NewDesignEvent("LevelBattleComplete" + std::to_string(level));

  if (isWin) {
    BattleFailedCount = 0;
    world().scheduler().Invoke(this, versus ? "ShowSpin" : "ShowWinePanle", kResultDelay);
    if (versus) ThinkingSetData(kPvpWinTrophyEvent, "resource_get", "PVPWin");
    for (auto& h : allSelfDinosaur)
      if (Dinosaur* d = h.get(); d && !d->isDied) d->WinRoar();
    return;
  }
  eng::Handle<DinosaurCtr> self(this);
  Delay(*this, kResultDelay, [self] {
    if (!self) return;
    if (InArena()) {
      if (WinPanel* p = Panel()) p->ShowPvpLose();
      self->ThinkingSetData(kPvpLoseTrophyEvent, "resource_cost", "The player dinosaur is not strong enough");
    } else {
      if (WinPanel* p = Panel()) p->ShowVersionBLose();
      SendFinishBattle("fail", "pkFail");
    }
  });
  for (auto& h : allEnemies)
    if (Dinosaur* d = h.get(); d && !d->isDied) d->WinRoar();
}

void DinosaurCtr::ShowWinePanle() {
  if (WinPanel* p = Panel()) p->Show();
  SendFinishBattle("Success", "null");
}

void DinosaurCtr::ShowSpin() {
  // An arena win goes on through the wheel's arena form, whose close opens the arena win panel.
  if (InArena())
    if (Spin* wheel = Spin::Instance()) wheel->WinTriggerShow();
}

void DinosaurCtr::ShowAllLifeBar() {
  for (auto& h : allEnemies)
    if (Dinosaur* d = h.get()) d->ShowLifeBar();
  for (auto& h : allSelfDinosaur)
    if (Dinosaur* d = h.get()) d->ShowLifeBar();
}

namespace {

// Sibling indices from the scene root down to n.
std::vector<int> ScenePath(const eng::Node* n) {
  std::vector<int> path;
  for (; n; n = n->parent()) path.push_back(n->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// True when a comes before b in the scene's depth-first order.
bool SceneBefore(const eng::Node* a, const eng::Node* b) { return ScenePath(a) < ScenePath(b); }

}  // namespace

Dinosaur* DinosaurCtr::FindNearlyEnemy(eng::Node* obj, std::string_view tag) {
  if (!obj || !obj->world()) return nullptr;
  Dinosaur* best = nullptr;
  float bestDistance = Dinosaur::kNearestStart;
  const eng::Vec3 from = obj->position();
  for (Dinosaur* d : Dinosaur::ActiveUnits(*obj->world())) {
    if (d->node() == obj || d->isDied || !d->isActiveAndEnabled() || !d->node()->CompareTag(tag)) continue;
    const float dist = glm::distance(from, d->node()->position());
    // Equal distances go to the unit met first in the scene.
    if (dist < bestDistance || (best && dist == bestDistance && SceneBefore(d->node(), best->node()))) {
      bestDistance = dist;
      best = d;
    }
  }
  return best;
}

void DinosaurCtr::ResetBattle() {
  for (auto& h : allEnemies)
    if (Dinosaur* d = h.get()) d->Init();
  startFighting = false;
  battleOver = false;
  allEnemies.clear();
  allSelfDinosaur.clear();
  _enemyCount = 0;
  _selfCount = 0;
  world().scheduler().CancelInvoke(this);
}

bool DinosaurCtr::Call(std::string_view method) {
  if (method == "ShowWinePanle") ShowWinePanle();
  else if (method == "ShowSpin") ShowSpin();
  else return false;
  return true;
}
