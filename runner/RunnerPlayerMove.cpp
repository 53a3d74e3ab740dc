#include "runner/RunnerPlayerMove.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "foundation/GameSettings.h"
#include "foundation/ToolsManager.h"
#include "rewards/Skin.h"
#include "rewards/SkinShop.h"
#include "runner/PlayerMods.h"
#include "runner/Rider.h"
#include "runner/TestCurvy.h"
#include "runner/WeaponController.h"

namespace PlayerControl {

void RunnerPlayerMove::Awake() {
  Singleton<RunnerPlayerMove>::Awake();
  if (node()->destroyed()) return;
  _render = node()->child(0);
  const float width = static_cast<float>(std::max(1, world().app().screenWidth));
  // With speed 0.4, a 1000 pixel screen and a limit of 2, this is 2 / 400 = 0.005 units per pixel,
  // so a 400 pixel swipe moves the hero 2 units. A speed of zero or less gives 0, which turns
  // steering off instead of dividing by zero.
  _proportion = speed > 0.0f ? widthLimit / (speed * width) : 0.0f;
  if (PlayerMods* m = defaultMod.get())
    if (eng::Animator* a = m->anim.get()) {
      bodyParent = a->node()->parent();
      bodyLocalPos = a->node()->localPosition();
      bodyLocalRot = a->node()->localRotation();
    }
  if (eng::Node* cam = world().FindNode("Main Camera")) mainCam = cam->GetComponent<eng::Camera>();
  if (!weaponController) weaponController = node()->GetComponent<WeaponController>();
}

void RunnerPlayerMove::Start() {
  allRiders.clear();
  // GetRide uses a level as index into this list, so the mounts must stand under the holder in
  // level order. Children without a Rider component take no index.
  if (eng::Node* holder = Rider.get())
    for (const auto& c : holder->children())
      if (::Rider* r = c->GetComponent<::Rider>()) allRiders.push_back(r);
  HideAllRider();
  if (eng::Camera* cam = mainCam.get()) {
    eng::Node* c = cam->node();
    // The pose has to be recorded before ResetCamToGame1 below, which builds the home pose from
    // these fields and moves the camera.
    startCamPos = c->localPosition();
    startCamRot = c->localRotation();
    startCamFOV = cam->fieldOfView;
    startCamParent = c->parent();
  }
  ResetCamToGame1();
  PlayerMods* def = defaultMod.get();
  if (!def) {
    eng::Log::Error("the hero has no default model: nothing to show");
    return;
  }
  Skin* first = def->modSkins.empty() ? nullptr : def->modSkins.front().get();
  if (!first) {
    eng::Log::Warning("the default hero model has no shop skin: none is granted");
  } else if (!first->skin->isGet) {
    first->GetSkin(false, false);
    first->ThinkingSetData(false);
  }
  // With the default set as current, ChangeMod hides it before showing the target. If both are the
  // same model, it is hidden and then shown again.
  currentMod = def;
  PlayerMods* target = SkinShop::instance()->targetMod();
  if (!target) {
    eng::Log::Warning("the stored hero model is not one of the hero's models: the default model is worn");
    target = def;
  }
  ChangeMod(target, false);
}

void RunnerPlayerMove::OnDestroy() { CancelTurnReturn(); }

void RunnerPlayerMove::Update() {
  if (GameSettings::GameProcess() != GameSettings::Running || GameSettings::instance()->isPause) return;
  if (isRide) {
    ::Rider* r = currentRider.get();
    PlayerMods* m = currentMod.get();
    if (r && r->node()->activeSelf() && m && m->anim)
      if (eng::Node* point = RidePointOf(r)) {
        eng::Node* body = m->anim->node();
        eng::Vec3 p = body->position();
        p.y = point->position().y;
        body->SetPosition(p);
      }
  }
  TestCurvy* run = TestCurvy::instance();
  if (eng::SplineFollower* f = run->ctl.get(); !f || f->state() == eng::SplineFollower::State::Stopped) return;
  eng::Input& in = world().input();
  if (in.pointerDown()) _downPos = in.pointerPosition().x;
  // A lifted finger steers no more: a flick must not carry the hero on to the edge.
  if (!in.pointerHeld()) _slideDir = 0.0f;
  if (in.pointerHeld()) {
    _nowPos = in.pointerPosition().x;
    _slideDir += (_nowPos - _downPos - _slideDir) * std::clamp(kSlideSmoothing * world().time().deltaTime, 0.0f, 1.0f);
    _downPos = _nowPos;
  }
  const float x = node()->localPosition().x;
  if (!closeMove && ((_slideDir > kSlideDeadZone && x < widthLimit) || (_slideDir < -kSlideDeadZone && x > -widthLimit))) {
    const float step = std::clamp(_slideDir * _proportion, -kMaxStep, kMaxStep);
    node()->SetPosition(node()->position() + node()->right() * step);
  }
}

void RunnerPlayerMove::ResetSteering() {
  const eng::Input& in = world().input();
  _downPos = _nowPos = in.pointerPosition().x;
  _slideDir = 0.0f;
}

void RunnerPlayerMove::ChangeMod(PlayerMods* mod, bool isPlayEffect) {
  if (!mod) {
    eng::Log::Warning("no hero model to change to: the model stays");
    return;
  }
  if (isPlayEffect)
    if (eng::ParticleSystem* e = changeModEffect.get()) e->Play();
  if (PlayerMods* old = currentMod.get()) old->Init();
  currentMod = mod;
  mod->Show();
  // The gun driver and the run control hold their own handles; without these updates they would go
  // on driving the hidden model.
  if (WeaponController* wc = weaponController.get()) wc->weapon = mod->weapon;
  anm = mod->anim;
  TestCurvy::instance()->anm = mod->anim;
  if (eng::Animator* a = mod->anim.get()) {
    // Init later restores this pose, so it has to be taken from the model now worn.
    bodyLocalPos = a->node()->localPosition();
    bodyLocalRot = a->node()->localRotation();
  }
}

void RunnerPlayerMove::ToMid() { node()->SetLocalPosition(eng::Vec3(0.0f)); }

void RunnerPlayerMove::Init() {
  if (PlayerMods* m = currentMod.get())
    if (eng::Animator* a = m->anim.get()) {
      a->node()->SetLocalPosition(bodyLocalPos);
      a->node()->SetLocalRotation(bodyLocalRot);
    }
  currentRider = nullptr;
  nextRiderLevel = 0;
  if (WeaponController* wc = weaponController.get()) wc->Init();
}

void RunnerPlayerMove::HideAllRider() {
  // Walks the holder's children rather than allRiders, so it works whether or not that list has
  // been filled.
  if (eng::Node* holder = Rider.get())
    for (const auto& c : holder->children())
      if (c->GetComponent<::Rider>()) c->SetActive(false);
}

void RunnerPlayerMove::CloseMove(bool close) {
  closeMove = close;
  // Cleared on locking and unlocking alike, so a ride must be started by ShowRider after this
  // call.
  isRide = false;
}

void RunnerPlayerMove::GetRide(int level) {
  // The mount only ever improves: with a level 3 mount, a freed level 2 or 3 changes nothing and a
  // level 4 replaces it. This compares the mount's own level field, while the lookup below goes by
  // list position, so the two must agree.
  if (::Rider* r = currentRider.get(); r && r->level >= level) return;
  if (level >= 0 && level < static_cast<int>(allRiders.size()) && allRiders[static_cast<size_t>(level)])
    currentRider = allRiders[static_cast<size_t>(level)];
  else
    eng::Log::Warning(eng::Str("no mount for dinosaur level ", level, ": the mount stays"));
}

eng::Node* RunnerPlayerMove::RidePointOf(::Rider* r) const {
  if (!r) return nullptr;
  const bool isDefault = currentMod.get() == defaultMod.get();
  // Models other than the default use the skin point, and fall back to the default point if the
  // mount has none.
  eng::Node* p = isDefault ? r->ridePoint.get() : r->skinRidePoint.get();
  return p ? p : r->ridePoint.get();
}

void RunnerPlayerMove::PlaceBodyOnRidePoint() {
  PlayerMods* m = currentMod.get();
  eng::Node* point = RidePointOf(currentRider.get());
  if (!m || !m->anim || !point) return;
  m->anim->node()->SetPosition(point->position());
}

void RunnerPlayerMove::ShowRider() {
  ::Rider* r = currentRider.get();
  if (!r) {
    eng::Log::Warning("no mount chosen: the hero runs on foot");
    return;
  }
  HideAllRider();
  r->node()->SetActive(true);
  isRide = true;
  if (eng::Animator* a = anm.get()) a->SetBool(RideString, true);
  eng::Handle<RunnerPlayerMove> self(this);
  // Seating waits one frame after the mount is activated. The handle makes it do nothing if the
  // hero is gone by then.
  auto place = [self] {
    if (RunnerPlayerMove* h = self.get()) h->PlaceBodyOnRidePoint();
  };
  if (ToolsManager* tools = ToolsManager::Instance())
    tools->DelayByFrame(1, place);
  else
    world().scheduler().AfterFrames(life(), 1, place);
  if (eng::Animator* a = r->anim.get()) a->Play(WalkString);
}

}  // namespace PlayerControl
