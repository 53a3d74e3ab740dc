#include "merge/Follow.h"

#include <algorithm>

#include "engine/Tween.h"
#include "foundation/LevelManager.h"
#include "merge/DinosaurCtr.h"
#include "runner/TestCurvy.h"

namespace {

int IndexInFollowList(const Follow* f) {
  const auto& list = DinosaurCtr::instance()->followList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == f) return static_cast<int>(i);
  return -1;
}

}  // namespace

void Follow::Start() {
  eng::Handle<Follow> self(this);
  stopId_ = DinosaurCtr::instance()->OnStopFollow.Subscribe([self] {
    if (Follow* f = self.get()) f->OnStopFollow();
  });
  subscribed_ = true;
}

void Follow::OnDestroy() {
  if (subscribed_ && DinosaurCtr::isInstanceAlive()) DinosaurCtr::instance()->OnStopFollow.Unsubscribe(stopId_);
  subscribed_ = false;
}

void Follow::Update() {
  if (!isFollow || leaving_) return;
  const int i = IndexInFollowList(this);
  if (i < 0) return;
  // A column behind the hero, alternating left and right.
  const eng::Vec3 slot{(i % 2 == 0 ? -kSideStep : kSideStep), 0.0f, -(kFirstGap + kGap * static_cast<float>(i))};
  const eng::Vec3 p = node()->localPosition();
  const eng::Vec3 d = slot - p;
  const float step = kSpeed * world().time().deltaTime;
  const float len = glm::length(d);
  node()->SetLocalPosition(len <= step ? slot : p + d * (step / len));
  node()->SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Follow::OnStopFollow() {
  if (leaving_) return;
  leaving_ = true;
  isFollow = false;
  const int i = std::max(0, IndexInFollowList(this));
  TestCurvy* run = TestCurvy::instance();
  eng::Spline* road = run->lines.empty() ? nullptr : run->lines.front().get();
  const int last = road ? road->controlPointCount() - 1 : -1;
  eng::Node* end = last >= 0 ? road->controlPoint(last) : nullptr;
  eng::Handle<Follow> self(this);
  auto landed = [self] {
    Follow* f = self.get();
    if (!f) return;
    eng::Node* n = f->node();
    DinosaurCtr* dc = DinosaurCtr::instance();
    std::erase_if(dc->followList, [f](const eng::Handle<Follow>& h) { return !h || h.get() == f; });
    // It stays with the level it walked to.
    if (eng::Node* level = LevelManager::instance()->insLevel.get()) n->SetParent(level, true);
    if (dc->followList.empty()) dc->startSelect = true;
  };
  if (!end) {
    landed();
    return;
  }
  const float seconds = static_cast<float>(i) * 0.5f + 2.5f;
  eng::tween::Kill(node());
  eng::tween::Move(node(), end->position(), seconds).SetEase(eng::Ease::Linear).OnComplete(landed);
}
