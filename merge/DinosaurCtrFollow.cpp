// DinosaurCtr: the followers of the runner act.
#include "merge/DinosaurCtr.h"

#include "merge/Follow.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

void DinosaurCtr::AddFollowDinosaur(eng::Node* obj, int level, bool isRider) {
  if (!obj) return;
  Follow* f = obj->GetOrAddComponent<Follow>();
  f->level = level;
  followList.emplace_back(f);
  if (TestCurvy* run = TestCurvy::instance()) obj->SetParent(run->node(), true);
  if (isRider) f->OnStopFollow();
}

void DinosaurCtr::StopAllFollow() {
  for (auto& h : followList)
    if (Follow* f = h.get()) f->isFollow = false;
}

void DinosaurCtr::ResetAllFollow() {
  for (auto& h : followList)
    if (Follow* f = h.get()) f->isFollow = true;
}

void DinosaurCtr::ClealFollowList() {
  for (auto& h : followList)
    if (Follow* f = h.get()) world().Destroy(f->node());
  followList.clear();
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  for (auto& h : hero->goingRiderList)
    if (eng::Node* n = h.get()) world().Destroy(n);
  hero->goingRiderList.clear();
}

void DinosaurCtr::MergeTip() {
  // The first-merge tip's spotlight comes with the tip itself.
}
