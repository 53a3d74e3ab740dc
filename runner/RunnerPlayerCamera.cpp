// The hero's camera moves: home pose, turn swings, the road's end and the
// flight to the board.
#include <memory>

#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "runner/RunnerPlayerMove.h"

namespace PlayerControl {

namespace {

// Reads and writes go through a handle, so a camera destroyed during the tween is skipped. Setting
// the camera's node as target lets Kill on that node stop the zoom along with the move and turn.
eng::Tween FovTo(eng::Camera* cam, float end, float seconds) {
  eng::Handle<eng::Camera> h(cam);
  return eng::tween::To(cam, [h] { return h ? h->fieldOfView : 0.0f; },
                        [h](float v) {
                          if (eng::Camera* c = h.get()) c->fieldOfView = v;
                        },
                        end, seconds)
      .SetTarget(cam->node());
}

}  // namespace

void RunnerPlayerMove::ResetCamToGame1() {
  eng::Camera* cam = mainCam.get();
  if (!cam) return;
  // A turn swing's return still waiting, or its tweens, would pull the home pose to the running one.
  CancelTurnReturn();
  eng::Node* c = cam->node();
  eng::tween::Kill(c);
  if (eng::Node* p = startCamParent.get(); p && c->parent() != p) c->SetParent(p, false);
  c->SetLocalPosition(startCamPos + eng::Vec3(0.0f, 0.5f, -1.0f));
  c->SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
  cam->fieldOfView = startCamFOV;
}

void RunnerPlayerMove::ChangeCamera(bool isLeft) {
  eng::Camera* cam = mainCam.get();
  if (!cam) return;
  eng::Node* c = cam->node();
  // The swing starts from where the camera is; an earlier swing's tweens stop here.
  eng::tween::Kill(c);
  // A left turn gives side 1: the camera shifts by +2 in x and yaws by -20 degrees. A right turn
  // mirrors both.
  const float side = isLeft ? 1.0f : -1.0f;
  eng::tween::LocalMove(c, c->localPosition() + eng::Vec3(kTurnSideShift * side, 0.0f, 0.0f), kTurnSwingSeconds);
  const eng::Vec3 euler = c->localEulerAngles() + eng::Vec3(0.0f, -kTurnYaw * side, 0.0f);
  eng::tween::LocalRotate(c, eng::EulerToQuat(euler), kTurnSwingSeconds);
  // The growth is added to the current view, so from 60 degrees it goes to 70, and from 65 in the
  // middle of another swing to 75.
  FovTo(cam, cam->fieldOfView + kTurnFovGrow, kTurnSwingSeconds);

  eng::Handle<RunnerPlayerMove> self(this);
  // The callback has to remove its own id from turnReturns_, but the id exists only once After has
  // returned. The shared holder carries it into the lambda.
  auto id = std::make_shared<eng::Scheduler::Id>(0);
  *id = world().scheduler().After(life(), kTurnReturnDelay, [self, id] {
    RunnerPlayerMove* h = self.get();
    if (!h) return;
    std::erase(h->turnReturns_, *id);
    eng::Camera* cam = h->mainCam.get();
    if (!cam) return;
    eng::Node* c = cam->node();
    // The return aims at the pose recorded in Start, not at the one before this swing, so offsets
    // from several turns do not add up. With a single turn the swing ends at 0.6 s, the return
    // starts at 1.8 s and the camera is back at 2.4 s.
    eng::tween::LocalMove(c, h->startCamPos, kTurnSwingSeconds);
    eng::tween::LocalRotate(c, h->startCamRot, kTurnSwingSeconds);
    FovTo(cam, h->startCamFOV, kTurnSwingSeconds);
  });
  turnReturns_.push_back(*id);
}

void RunnerPlayerMove::CancelTurnReturn() {
  // OnDestroy also comes through here, possibly with no current world; then the ids are just
  // forgotten.
  if (eng::World* w = eng::World::CurrentOrNull())
    for (eng::Scheduler::Id id : turnReturns_) w->scheduler().Cancel(id);
  turnReturns_.clear();
}

bool RunnerPlayerMove::turnReturnPending() const { return !turnReturns_.empty(); }

void RunnerPlayerMove::CamEndPreChange() {
  eng::Camera* cam = mainCam.get();
  if (!cam) return;
  eng::Node* c = cam->node();
  eng::tween::LocalMove(c, c->localPosition() + eng::Vec3(0.0f, 1.0f, 0.0f), kEndMoveSeconds);
  eng::tween::LocalRotate(c, eng::EulerToQuat(c->localEulerAngles() + eng::Vec3(5.0f, 0.0f, 0.0f)), kEndMoveSeconds);
}

void RunnerPlayerMove::ChangeCamToBattlePart(float posTime, float rotTime, float fovTime, std::function<void()> action) {
  eng::Camera* cam = mainCam.get();
  eng::Node* point = endCamPoint.get();
  // A turn swing's return would pull the camera off its flight.
  CancelTurnReturn();
  if (!cam || !point) {
    eng::Log::Warning("no camera or board camera point: the camera stays");
    // The action still runs, so whatever the caller chained to the arrival is not held up by a
    // missing camera.
    if (action) action();
    return;
  }
  eng::Node* c = cam->node();
  eng::tween::Kill(c);
  eng::Tween move = eng::tween::Move(c, point->position(), posTime).SetEase(eng::Ease::Linear);
  eng::Tween turn = eng::tween::Rotate(c, point->rotation(), rotTime).SetEase(eng::Ease::Linear);
  FovTo(cam, kBoardFov, fovTime).SetEase(eng::Ease::Linear);
  // The action hangs on the longer of move and turn: with 1 s and 2 s it waits for the turn, and
  // on a tie it takes the move. fovTime is not considered, so a longer zoom may still be running.
  if (action) (posTime >= rotTime ? move : turn).OnComplete(std::move(action));
}

}  // namespace PlayerControl
