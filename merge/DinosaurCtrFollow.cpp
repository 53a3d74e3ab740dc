// DinosaurCtr: the followers of the runner act, and for now the least of the
// roster steps the runner calls.
#include "merge/DinosaurCtr.h"

#include "merge/Follow.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

void DinosaurCtr::AddDinosaur(int level, bool isFly) {
  if (!isFly) thinkingGetLevels.push_back(level);
}

void DinosaurCtr::AddFollowDinosaur(eng::Node* obj, int level, bool isRider) {
  if (!obj) return;
  Follow* f = obj->GetOrAddComponent<Follow>();
  f->level = level;
  followList.emplace_back(obj);
  if (TestCurvy* run = TestCurvy::instance()) obj->SetParent(run->node(), true);
  if (isRider) f->OnStopFollow();
}

void DinosaurCtr::StopAllFollow() {
  for (auto& h : followList)
    if (eng::Node* n = h.get())
      if (Follow* f = n->GetComponent<Follow>()) f->isFollow = false;
}

void DinosaurCtr::ResetAllFollow() {
  for (auto& h : followList)
    if (eng::Node* n = h.get())
      if (Follow* f = n->GetComponent<Follow>()) f->isFollow = true;
}

void DinosaurCtr::ClealFollowList() {
  for (auto& h : followList)
    if (eng::Node* n = h.get()) world().Destroy(n);
  followList.clear();
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  for (auto& h : hero->goingRiderList)
    if (eng::Node* n = h.get()) world().Destroy(n);
  hero->goingRiderList.clear();
}

void DinosaurCtr::ResetThinkingNeedData() { thinkingGetLevels.clear(); }

void DinosaurCtr::CreateDinosaur() {
  // The board's units come with the roster.
}

bool DinosaurCtr::CheckTipAllowed() { return false; }

void DinosaurCtr::MergeTip() {}
