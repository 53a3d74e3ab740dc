#include "merge/Follow.h"

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "foundation/GameSettings.h"
#include "merge/DinosaurCtr.h"
#include "runner/TestCurvy.h"

void Follow::Start() {
  anim = node()->GetComponent<eng::Animator>();
  // EndMove may have run before Start, as for a rider; then there is nothing left to listen for.
  if (walking_) return;
  DinosaurCtr* dc = DinosaurCtr::instance();
  eng::Handle<Follow> self(this);
  stopId_ = dc->OnStopFollow.Subscribe([self] {
    if (Follow* f = self.get()) f->EndMove();
  });
  subscribed_ = true;
  // Freed after the road's end was raised (a bullet still in flight, a late
  // mount swap): it would never hear the event, and the board would never open.
  if (GameSettings::GameProcess() == GameSettings::Merge) EndMove();
}

void Follow::OnDestroy() {
  // The hub may already be gone at shutdown.
  if (subscribed_ && DinosaurCtr::isInstanceAlive()) DinosaurCtr::instance()->OnStopFollow.Unsubscribe(stopId_);
  subscribed_ = false;
  eng::tween::Kill(node());
}

void Follow::EndMove() {
  if (walking_) return;
  walking_ = true;
  DinosaurCtr* dc = DinosaurCtr::instance();
  eng::Handle<Follow> self(this);
  auto land = [self] {
    if (Follow* f = self.get()) DinosaurCtr::instance()->GotoGrid(f);
  };
  // Ends a walk into the slot that is still under way.
  eng::tween::Kill(node());
  if (Dinosaur* tpl = dc->TemplateOf(level, false))
    eng::tween::Scale(node(), tpl->node()->localScale(), kScaleSeconds);
  TestCurvy* run = TestCurvy::instance();
  eng::Spline* road = run && !run->lines.empty() ? run->lines.front().get() : nullptr;
  const int last = road ? road->controlPointCount() - 1 : -1;
  eng::Node* end = last >= 0 ? road->controlPoint(last) : nullptr;
  if (!end) {
    eng::Log::Warning("a follower finds no road end: it goes straight to the board");
    land();
    return;
  }
  const eng::Vec3 side = run->node()->right();
  // Odd indices go right, even ones left. Index 3 walks 3 / 2 * 1.0 + 2.5 = 3.5 seconds.
  const eng::Vec3 target = end->position() + (index % 2 == 1 ? side : -side);
  const float seconds = static_cast<float>(index / 2) * kWalkPairSeconds + kWalkBaseSeconds;
  eng::tween::Move(node(), target, seconds).SetEase(eng::Ease::Linear).OnComplete(land);
}
