#include "runner/ObsControl.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/motion/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "foundation/AudioManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "rewards/LuckyBoxManager.h"
#include "runner/DisplayModel.h"
#include "runner/Rider.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

using PlayerControl::RunnerPlayerMove;

namespace {

// The unit of a "Dinosaur" + level template: where it sits in a cage and its scale.
void PlaceCaged(eng::Node* model, int level) {
  if (const auto* unit = eng::Resources::Load<Dinosaur>("Dinosaur" + std::to_string(level))) {
    model->SetLocalPosition(unit->obsPos);
    model->SetLocalScale(unit->obsScale);
  }
  model->SetLocalEulerAngles(eng::Vec3(0.0f));
}

eng::Vec3 ObsScaleOf(int level) {
  const auto* unit = eng::Resources::Load<Dinosaur>("Dinosaur" + std::to_string(level));
  return unit ? unit->obsScale : eng::Vec3(1.0f);
}

void SetWalk(eng::Node* model, const std::string& flag, bool on) {
  if (!model) return;
  if (eng::Animator* a = model->GetComponentInChildren<eng::Animator>(true)) a->SetBool(flag, on);
}

}  // namespace

void ObsControl::Awake() {
  coll = node()->GetComponent<eng::Collider>();
  if (eng::Text* t = hpText.get()) t->SetText(std::to_string(hp));
  maxHp = hp;
  // OnShot divides by maxHp, so it must be at least 1.
  if (maxHp <= 0) {
    eng::Log::Warning(eng::Str("cage ", node()->name(), " has ", hp, " hit points: it takes 1"));
    hp = maxHp = 1;
  }
  oriLocalPos = node()->localPosition();
  oriLocalRot = node()->localEulerAngles();
  if (eng::Text* t = hpText.get()) {
    for (eng::Node* n : {t->node()->parent(), t->node()})
      if (n) {
        n->SetLocalPosition(eng::Vec3(0.0f));
        n->SetLocalEulerAngles(eng::Vec3(0.0f));
      }
  }
  // The raised start matches what OnShot computes for an undamaged cage: 4 * 0.1375 = 0.55.
  node()->SetLocalPosition(oriLocalPos + eng::Vec3(0.0f, kFullHeight, 0.0f));
}

void ObsControl::Start() {
  // With three keys already held the box is switched off before a key is made for it.
  if (KeyBoxObs && LuckyBoxManager::instance()->keysCount >= kMaxKeys) {
    node()->SetActive(false);
    return;
  }
  eng::Node* holder = node()->child(0);
  if (!holder) {
    eng::Log::Error(eng::Str("cage ", node()->name(), " has no holder for its captive: it stays empty"));
    return;
  }
  while (holder->childCount() > 0) world().DestroyImmediate(holder->child(holder->childCount() - 1));
  if (KeyBoxObs) {
    eng::Node* key = KeyModel ? world().Instantiate(KeyModel.get(), holder) : nullptr;
    if (!key) {
      eng::Log::Error(eng::Str("key box ", node()->name(), " has no key model"));
      return;
    }
    key->SetActive(true);
    DinosaurModel = key;
    // The bobbing repeats without end, so BreakKeyBox has to kill it before it moves the key
    // itself.
    eng::tween::LocalMoveY(key, key->localPosition().y + kKeyBob, kKeyBobSeconds).SetLoops(-1, eng::LoopType::Yoyo);
    return;
  }
  eng::Node* model = world().Instantiate("Dinosaur" + std::to_string(level), holder);
  if (!model) {
    eng::Log::Error(eng::Str("cage ", node()->name(), ": no dinosaur of level ", level));
    return;
  }
  runner::MakeDisplayModel(model);
  PlaceCaged(model, level);
  model->SetActive(true);
  DinosaurModel = model;
}

void ObsControl::OnShot(int damage) {
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio("GunHit", AudioManager::kGunHitInterval, false);
  hp = hp - damage > 0 ? hp - damage : 0;
  // Integer division rounds down, so the first quarter counts as lost with the first damaging hit.
  // With 100 hit points and 30 damage, 70 * 4 / 100 gives 2: the cage stands 0.275 above its rest
  // position and bars 2 and 3 of 0 to 3 show. At zero it rests at its template position with all
  // four shown.
  const int q = hp * kBarCount / maxHp;
  node()->SetLocalPosition(oriLocalPos + eng::Vec3(0.0f, static_cast<float>(q) * kQuarterSink, 0.0f));
  if (eng::Node* bars = under.get())
    for (int i = 0; i < kBarCount && i < bars->childCount(); ++i) bars->child(i)->SetActive(i >= kBarCount - q);
  node()->SetLocalRotation(node()->localRotation() * eng::EulerToQuat({0.0f, kHitYaw, 0.0f}));
  if (eng::Node* first = node()->child(0))
    first->SetLocalRotation(first->localRotation() * eng::EulerToQuat({0.0f, kHitYaw, 0.0f}));
  if (eng::Text* t = hpText.get()) t->SetText(std::to_string(hp));
  // The flag is set before Die runs, so further hits on a broken cage cannot free the captive a
  // second time.
  if (hp <= 0 && !die) {
    if (eng::Text* t = hpText.get()) t->node()->SetActive(false);
    die = true;
    Die();
  }
}

void ObsControl::Die() {
  if (KeyBoxObs)
    BreakKeyBox();
  else
    FreeDinosaur();
}

void ObsControl::BreakKeyBox() {
  if (eng::Collider* c = coll.get()) world().Destroy(c);
  eng::Node* key = DinosaurModel.get();
  if (!key) return;
  eng::tween::Kill(key);
  LuckyBoxManager::instance()->ShowKeyCount();
  eng::Handle<eng::Node> k(key);
  eng::tween::MoveY(key, key->position().y + kKeyRise, kKeyRiseSeconds).OnComplete([k] {
    eng::Node* n = k.get();
    if (!n) return;
    LuckyBoxManager* boxes = LuckyBoxManager::instance();
    // Counted again here because other keys may have been gained since this box was set up.
    if (boxes->keysCount >= LuckyBoxManager::kMaxKeys)
      eng::Log::Warning("a key box broke with every key slot full: no key gained");
    else
      boxes->Fly(n->position());
    n->SetActive(false);
  });
}

void ObsControl::FreeDinosaur() {
  DinosaurCtr* dc = DinosaurCtr::instance();
  // Registered before the model is looked at, so the dinosaur is gained even if the cage stayed
  // empty.
  dc->AddDinosaur(level, false);
  eng::Node* model = DinosaurModel.get();
  if (eng::Collider* c = coll.get()) world().Destroy(c);
  if (!model) return;
  SetWalk(model, walk, true);
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  eng::Vec3 look = hero->node()->position();
  // The target is brought to the model's own height so that it turns without tilting; the length
  // test avoids a look direction of zero length.
  look.y = model->position().y;
  if (glm::length(look - model->position()) > 1e-4f) model->LookAt(look);

  Rider* mount = hero->currentRider.get();
  // An equal level does not replace the mount: with a mount of level 3, a captive of level 3
  // follows and one of level 4 is ridden.
  if (mount && mount->level >= level) {
    dc->AddFollowDinosaur(model, level, false);
    return;
  }
  eng::Handle<eng::Node> copy;
  const int oldLevel = mount ? mount->level : -1;
  if (mount) {
    eng::Node* c = world().Instantiate("Dinosaur" + std::to_string(oldLevel));
    if (c) {
      c->SetLocalScale(ObsScaleOf(oldLevel));
      runner::MakeDisplayModel(c);
      c->SetActive(false);
      copy = c;
    }
  }
  hero->GetRide(level);
  if (!hero->currentRider || hero->currentRider.get() == mount) {
    // No mount stands for this level: the freed dinosaur follows instead.
    if (eng::Node* c = copy.get()) world().Destroy(c);
    dc->AddFollowDinosaur(model, level, false);
    return;
  }
  // As a child of the hero, the model can glide to local zero and still reach a hero who keeps
  // moving.
  model->SetParent(hero->node(), true);
  hero->goingRiderList.emplace_back(model);
  eng::Handle<eng::Node> m(model);
  eng::tween::LocalMove(model, eng::Vec3(0.0f), kMountSwapSeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([m, copy, oldLevel] {
        eng::SplineFollower* f = TestCurvy::instance()->ctl.get();
        if (!f || !f->isPlaying()) return;  // the hero died meanwhile: the revival or a reset settles it
        RunnerPlayerMove* h = RunnerPlayerMove::instance();
        eng::Node* n = m.get();
        // Handles whose node is already gone are dropped together with this one.
        std::erase_if(h->goingRiderList, [n](const eng::Handle<eng::Node>& x) { return x.get() == n || !x; });
        if (eng::Node* c = copy.get()) {
          if (n) c->SetPosition(n->position());
          c->SetEulerAngles(h->node()->eulerAngles() - eng::Vec3(0.0f, 180.0f, 0.0f));
          if (n) n->SetActive(false);
          c->SetActive(true);
          SetWalk(c, "Walk", true);
          DinosaurCtr::instance()->AddFollowDinosaur(c, oldLevel, false);
          if (n) n->world()->Destroy(n);
        } else if (n) {
          n->world()->Destroy(n);
        }
        h->ShowRider();
      });
}
