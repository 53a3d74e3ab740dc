#include "merge/GetNew.h"

#include <cmath>
#include <cstdio>

#include "arena/Arena.h"
#include "arena/ScoreRank.h"
#include "engine/physics/Collider.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/motion/Tween.h"
#include "foundation/Extend.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/StartFight.h"
#include "merge/TrashCan.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"

namespace {

// The platform's plain number form: "40", "12.5".
std::string Plain(float v) {
  // Whole numbers are printed as integers because %g turns to exponents for large values: 1500000
  // would read "1.5e+06". The limit keeps the conversion to an integer in range.
  if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool InArena() { return Arena::Instance() && Arena::Instance()->isArena; }

}  // namespace

void GetNew::Awake() {
  MonoSingleton<GetNew>::Awake();
  if (node()->childCount() > 0) parent = node()->child(0)->GetComponent<eng::CanvasGroup>();
  eng::Handle<GetNew> self = this;
  // The click handlers hold a handle, so a click that outlives the panel does nothing.
  if (eng::Button* b = btnAd.get()) b->onClick += [self] { if (self) self->GetDinasaur(); };
  for (eng::Button* b : {btnNoThanks.get(), normalButton.get()})
    if (b) b->onClick += [self] { if (self) self->NoThanks(); };
}

void GetNew::Update() {
  if (!isShow) return;
  if (eng::Button* b = btnAd.get()) {
    const AdManager* ads = AdManager::Instance();
    // Checked every frame while the panel is up, since an ad can become ready or run out in the
    // meantime.
    b->interactable = ads && ads->isRewardedAvailable();
  }
  eng::Node* m = model.get();
  if (!m) return;
  // Turned through the rotation itself: Euler angles read back past 90 degrees come out flipped.
  const float step = glm::radians(kTurnDegreesPerSecond * world().time().deltaTime);
  m->SetLocalRotation(m->localRotation() * glm::angleAxis(step, eng::Vec3(0.0f, 1.0f, 0.0f)));
  // The view is drawn only where a front end captures pictures; headless it is the camera's clear colour.
  eng::RawImage* target = view.get();
  eng::Node* camNode = dinosaurRenderCam.get();
  eng::Camera* cam = camNode ? camNode->GetComponent<eng::Camera>() : nullptr;
  if (!target || !cam || !eng::Camera::captureHook) return;
  // Show sets the counter to 0, so the first picture is taken on the next update. After that one
  // is taken every kCaptureEveryFrames updates.
  if (--framesToCapture_ > 0) return;
  framesToCapture_ = kCaptureEveryFrames;
  target->texture = eng::Camera::Capture({cam}, kViewPixels, kViewPixels);
}

void GetNew::UpdateInfoText(Dinosaur* dinosaur) {
  if (!dinosaur) return;
  if (eng::Text* t = textAttack.get()) t->SetText(Plain(dinosaur->Damage));
  if (eng::Text* t = textHP.get()) t->SetText(Plain(dinosaur->MaxHp));
  if (KindPhoto* img = Dinasaur.get()) img->SetPhoto(dinosaur->photo);
}

// The holder doubles as a cache: a model made once is found by its name the next time. Null means
// there is no holder or no resource of that name.
eng::Node* GetNew::DisplayModel(const std::string& name) {
  eng::Node* holder = allDinosaur.get();
  if (!holder) return nullptr;
  for (int i = 0; i < holder->childCount(); ++i)
    if (holder->child(i)->name() == name) return holder->child(i);
  if (!eng::Resources::Has(name)) return nullptr;
  eng::Node* tpl = eng::Resources::Load(name);
  if (!tpl) return nullptr;
  // The holder is inactive, so the copy never wakes; its battle parts go before anything copies it.
  eng::Node* copy = world().Instantiate(tpl, holder);
  if (!copy) return nullptr;
  copy->SetName(name);
  for (Dinosaur* d : copy->GetComponentsInChildren<Dinosaur>(true)) d->node()->RemoveComponent(d, true);
  for (eng::Collider* c : copy->GetComponentsInChildren<eng::Collider>(true)) c->node()->RemoveComponent(c, true);
  copy->SetLocalPosition(eng::Vec3(0.0f));
  return copy;
}

// The name is the kind's prefix followed by the level. The cached model stays in the holder and a
// copy goes under the camera, so the panel can destroy what it shows. Null is allowed, and Show
// then opens without a model.
eng::Node* GetNew::CreateRenderDinosaur(int level, bool isFly) {
  eng::Node* cam = dinosaurRenderCam.get();
  eng::Node* shown = DisplayModel((isFly ? flyDinosaurString : DinosaurString) + std::to_string(level));
  if (!cam || !shown) return nullptr;
  eng::Node* copy = world().Instantiate(shown, cam);
  if (copy) copy->SetActive(true);
  return copy;
}

void GetNew::Show(Dinosaur* dinosaur) {
  if (!dinosaur) return;
  if (isShow) {
    waitingList.emplace_back(dinosaur);
    return;
  }
  isShow = true;
  if (eng::Node* cam = dinosaurRenderCam.get()) cam->SetActive(true);
  if (eng::Node* m = model.get()) world().Destroy(m);
  model = CreateRenderDinosaur(dinosaur->level, dinosaur->isFireDragon);
  if (eng::Node* m = model.get()) {
    // Stand the model in front of the render camera, facing it.
    m->SetLocalPosition({0.0f, -1.0f, 4.0f});
    m->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  }
  framesToCapture_ = 0;
  Extend::SetActive(btnNoThanks.get(), false);
  ShowingDinosaur = dinosaur;
  // Filled as it opens: a unit queued meanwhile must not lend it its numbers.
  UpdateInfoText(dinosaur);
  const bool offer = dinosaur->level >= kVideoFromLevel;
  Extend::SetActive(oneMoreText.get(), offer);
  Extend::SetActive(normalButton.get(), !offer);
  Extend::SetActive(btnAdParent.get(), offer);
  eng::CanvasGroup* body = parent.get();
  if (body) body->node()->SetActive(true);
  isClickGetBtn = false;
  if (Arena* arena = Arena::Instance()) Extend::SetActive(arena->startMatchingButton.get(), false);
  if (ScoreRank* rank = ScoreRank::Instance()) Extend::SetActive(rank->openButton.get(), false);
  if (eng::Node* fight = StartFight::instance()->button.get()) fight->SetActive(false);
  if (TrashCan* can = TrashCan::Instance()) can->Hide(kBoardControlsFade);
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide(0.0f);
  if (body) {
    eng::tween::Kill(body);
    eng::Handle<eng::CanvasGroup> h = body;
    eng::tween::To(body, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; }, 1.0f,
                   kFadeSeconds)
        .SetTarget(body);
  }
  eng::Handle<GetNew> self = this;
  eng::Handle<Dinosaur> opened = dinosaur;
  if (ToolsManager* tools = ToolsManager::Instance())
    tools->DelayBySecond(kCloseButtonDelay, [self, opened] {
      // Only for the opening that asked: a later unit's panel has its own wait.
      if (self && self->isShow && self->ShowingDinosaur == opened) Extend::SetActive(self->btnNoThanks.get(), true);
    });
}

void GetNew::GetDinasaur() {
  GAInitializer::NewDesignEvent("Ad_NewDino");
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  const Dinosaur* asked = ShowingDinosaur.get();
  if (!asked) return;
  // The copy is of the unit on screen now: by the time it is given the panel may show the next one.
  const int level = asked->level;
  const bool isFly = asked->isFireDragon;
  eng::Handle<GetNew> self = this;
  ads->ShowReward(
      [self, level, isFly] {
        if (!self) return;
        if (ToolsManager* tools = ToolsManager::Instance())
          tools->DelayBySecond(kGiftDelay, [self, level, isFly] {
            if (!self) return;
            DinosaurCtr* hub = DinosaurCtr::instance();
            // The video's copy is stored as it arrives, with the roster it joins.
            eng::Prefs::SpendAndGrant([&] {
              // A battle that started meanwhile would take the unit in uncounted: it waits in the stash.
              if (hub->startFighting) {
                if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->AddReward(level, isFly);
                return;
              }
              hub->GiveDinosaur(level, isFly);
            });
          });
        self->Hide();
      },
      "Ad_NewDino", "DinosaurRewardPanel");
}

void GetNew::NoThanks() { Hide(); }

void GetNew::Hide() {
  if (isClickGetBtn || !isShow) return;
  isClickGetBtn = true;
  eng::Handle<GetNew> self = this;
  auto closed = [self] {
    if (!self) return;
    GetNew* p = self.get();
    if (eng::CanvasGroup* body = p->parent.get()) body->node()->SetActive(false);
    p->isShow = false;
    if (eng::Node* cam = p->dinosaurRenderCam.get()) cam->SetActive(false);
    if (eng::Node* m = p->model.get()) p->world().Destroy(m);
    p->model = nullptr;
    // The next queued unit that is still on the board (one merged or trashed meanwhile is skipped).
    while (!p->waitingList.empty()) {
      eng::Handle<Dinosaur> next = p->waitingList.front();
      p->waitingList.pop_front();
      Dinosaur* d = next.get();
      if (!d || !d->node()->activeInHierarchy()) continue;
      p->Show(d);
      return;
    }
    // The board's controls come back only to an open merge phase (not over a battle that began meanwhile).
    const DinosaurCtr* hub = DinosaurCtr::isInstanceAlive() ? DinosaurCtr::instance() : nullptr;
    if (!hub || !hub->startSelect || hub->startFighting) return;
    const bool arena = InArena();
    // The board's controls come back only to an open board: a unit met after the
    // battle (the panel over the result) leaves the start screen as it is.
    if (!DinosaurCtr::instance()->startSelect) return;
    if (eng::Node* fight = StartFight::instance()->button.get()) fight->SetActive(!arena);
    if (Arena* a = Arena::Instance()) Extend::SetActive(a->startMatchingButton.get(), arena);
    if (ScoreRank* rank = ScoreRank::Instance(); rank && arena) Extend::SetActive(rank->openButton.get(), true);
    if (TrashCan* can = TrashCan::Instance()) can->Show(kBoardControlsFade);
    if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBoardControlsFade);
  };
  eng::CanvasGroup* body = parent.get();
  if (!body) {
    if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(kFadeSeconds, closed);
    else closed();
    return;
  }
  eng::tween::Kill(body);
  eng::Handle<eng::CanvasGroup> h = body;
  eng::tween::To(body, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; }, 0.0f,
                 kFadeSeconds)
      .SetTarget(body)
      .OnComplete(closed);
}
