#include "arena/ArenaLoading.h"

#include "arena/Arena.h"
#include "arena/NameAndCountry.h"
#include "arena/PVPPanel.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "arena/CountryFlags.h"
#include "engine/core/Log.h"
#include "engine/render/Particles.h"
#include "engine/core/Random.h"
#include "foundation/Extend.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "rewards/Skin.h"
#include "runner/RunnerPlayerMove.h"

namespace {

constexpr float kTrashHideSeconds = 0.2f;           // seconds of game time
constexpr float kLargePortrait = 0.3f;              // portrait scale of the skins 14 and 16
constexpr float kNormalPortrait = 0.2f;             // portrait scale of the others
const eng::Vec3 kFightCamAngles{57.0f, 0.0f, 0.0f};  // degrees: the main camera's local angles in the fight
const eng::Vec3 kFightCamPosition{0.0f, 6.8f, -0.8f};  // world units: its local position in the fight

// Fills an image from its present amount to end. Kill drops an earlier fill of the same image
// first, so two tweens never write it at once; SetTarget is what ties this one to the image for
// the next Kill. The handle lets the tween outlive the image: it then reads 0 and writes nothing.
eng::Tween FillTo(eng::Image* img, float end, float seconds) {
  if (!img) return {};
  eng::Handle<eng::Image> h(img);
  eng::tween::Kill(img);
  return eng::tween::To(img, [h] { return h ? h.get()->fillAmount() : 0.0f; },
                        [h](float v) { if (eng::Image* i = h.get()) i->SetFillAmount(v); }, end, seconds)
      .SetTarget(img);
}

// Slides only the horizontal anchor: y is read again at each step, so a change of height made
// during the slide is kept. Kill and handle serve as in FillTo.
eng::Tween AnchorX(eng::RectTransform* rt, float end, float seconds) {
  if (!rt) return {};
  eng::Handle<eng::RectTransform> h(rt);
  eng::tween::Kill(rt);
  return eng::tween::To(rt, [h] { return h ? h.get()->anchoredPosition().x : 0.0f; },
                        [h](float v) {
                          if (eng::RectTransform* r = h.get()) r->SetAnchoredPosition({v, r->anchoredPosition().y});
                        },
                        end, seconds)
      .SetTarget(rt);
}

void SetAnchorX(eng::RectTransform* rt, float x) {
  if (rt) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

// Null stands for no mod, an empty skin list and a first entry that is gone, so callers need a
// single test.
const SO_Skin* FirstSkin(const PlayerMods* mod) {
  if (!mod || mod->modSkins.empty()) return nullptr;
  const Skin* skin = mod->modSkins.front().get();
  return skin ? skin->skin.get() : nullptr;
}

// Without a ToolsManager the action is dropped, and a chain built on it stops there.
void Delay(float seconds, std::function<void()> action) {
  if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(seconds, std::move(action));
}

}  // namespace

bool ArenaLoading::HasLargePortrait(const PlayerMods* mod) {
  const SO_Skin* s = FirstSkin(mod);
  return s && (s->id == 14 || s->id == 16);
}

// Without a skin the sprite name is empty and the scale is the normal one. For example, a first
// skin with id 14 gives 0.3, and one with id 15 gives 0.2.
void ArenaLoading::SetPortrait(eng::Image* img, const PlayerMods* mod) {
  if (!img) return;
  const SO_Skin* s = FirstSkin(mod);
  img->SetSprite(s ? s->photo : std::string());
  img->node()->SetLocalScale(eng::Vec3(HasLargePortrait(mod) ? kLargePortrait : kNormalPortrait));
}

// Rebuilds targetList in a fixed order: the slot before, the three visible ones, the end. A
// missing slot still adds the origin, so the list has five entries and the indexes of the others
// don't shift.
void ArenaLoading::TakeSlotPoints() {
  targetList.clear();
  for (auto* slot : {&preEnemy, &firstEnemy, &secondEnemy, &thirdEnemy, &endTrans}) {
    eng::Node* n = slot->get();
    // A read of the rectangle first brings the point up to date with the canvas.
    if (auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr) (void)rt->anchoredPosition();
    targetList.push_back(n ? n->position() : eng::Vec3(0.0f));
  }
}

void ArenaLoading::Awake() {
  MonoSingleton<ArenaLoading>::Awake();
  TakeSlotPoints();
}

// Counts the roll down in game time, then ends it once. With 0.01 s left and a frame of 0.016 s,
// randomTime becomes -0.006; the next frame fails the test and goes on to the stop.
void ArenaLoading::Update() {
  if (!startRoll) return;
  if (randomTime >= 0.0f) {
    randomTime -= world().time().deltaTime;
    return;
  }
  // Cleared before the delay is set, or each further frame would queue another MatchingOver.
  startRoll = false;
  eng::Handle<ArenaLoading> h(this);
  Delay(kStopDelay, [h] { if (ArenaLoading* a = h.get()) a->MatchingOver(); });
}

void ArenaLoading::SetFloor(bool isShow) {
  Extend::SetActive(girSelf.get(), isShow);
  Extend::SetActive(girEmeny.get(), isShow);
}

// Fills the player's side from the current mod and the stored player data. Without a ScoreManager
// the name is empty and the flag is the first one; without the name form or its country list the
// flag stays as it was.
void ArenaLoading::SetLoadingInfo() {
  PlayerMods* current = nullptr;
  if (PlayerControl::RunnerPlayerMove::isInstanceAlive())
    current = PlayerControl::RunnerPlayerMove::instance()->currentMod.get();
  SetPortrait(playerPhoto.get(), current);
  ScoreManager* scores = ScoreManager::Instance();
  if (eng::Text* t = playerName.get()) t->SetText(scores ? scores->playerData.PlayerName : std::string());
  NameAndCountry* form = NameAndCountry::Instance();
  if (eng::Image* flag = playerCountry.get(); flag && form && !form->allCountries.empty()) {
    int index = scores ? scores->playerData.PlayerCountryIndex : 0;
    // A stored country out of range shows the first flag.
    if (index < 0 || index >= static_cast<int>(form->allCountries.size())) index = 0;
    CountryFlags::Paint(flag, form->allCountries[static_cast<size_t>(index)]);
  }
}

// Puts the screen in its starting pose: the player's side off to the left, the opponent's to the
// right, fills at 0. The tweens on the flashes and the light are killed first, since one still
// running would overwrite these values.
void ArenaLoading::Reset() {
  SetAnchorX(self.get(), -kCardOffX);
  SetAnchorX(enemy.get(), kCardOffX);
  if (eng::Image* f = smallFlash.get()) {
    eng::tween::Kill(f->node());
    f->node()->SetLocalScale(eng::Vec3(kSmallFlashRest));
    f->node()->SetActive(false);
  }
  for (auto* img : {light.get(), bigFlash.get()})
    if (img) {
      eng::tween::Kill(img);
      img->SetFillAmount(0.0f);
    }
}

void ArenaLoading::Show() {
  if (ScoreRank* rank = ScoreRank::Instance()) rank->HideEnter();
  if (TrashCan* can = TrashCan::Instance()) can->Hide(kTrashHideSeconds);
  if (eng::Text* coins = UI_Manager::CoinText.get())
    Extend::SetActive(coins->node()->parent(), false);
  Arena* arena = Arena::Instance();
  if (arena) Extend::SetActive(arena->backButton.get(), false);
  // The info and the reset come before the panel is activated, so it appears with the right player
  // and in its starting pose.
  SetLoadingInfo();
  Reset();
  Extend::SetActive(Panel(), true);
  eng::Handle<ArenaLoading> h(this);
  // The light's fill gates the rest: both slides, the floor, the small flash's delay and the big
  // flash start when it completes. The roll waits further, for the end of the opponent's slide.
  FillTo(light.get(), 1.0f, kLightSeconds).OnComplete([h] {
    ArenaLoading* a = h.get();
    if (!a) return;
    AnchorX(a->self.get(), 0.0f, kSlideSeconds).SetEase(eng::Ease::OutBounce);
    a->SetFloor(true);
    AnchorX(a->enemy.get(), 0.0f, kSlideSeconds).SetEase(eng::Ease::OutBounce).OnComplete([h] {
      ArenaLoading* b = h.get();
      if (!b) return;
      // The canvas is laid out for the window after the screen woke: the slot
      // points are taken again now that the opponent side stands in place.
      b->TakeSlotPoints();
      // These fields must be set before Roll, which returns at once when randomTime is not above
      // 0. startRoll lets Update begin the countdown.
      b->randomTime = eng::Random::Range(kRollMin, kRollMax);
      b->rollSpeed = kFirstStep;
      b->startRoll = true;
      b->Roll();
    });
    Delay(kFlashDelay, [h] {
      ArenaLoading* b = h.get();
      if (!b) return;
      if (eng::Image* f = b->smallFlash.get()) {
        f->node()->SetActive(true);
        eng::tween::Kill(f->node());
        eng::tween::Scale(f->node(), 1.0f, kFlashSeconds).SetEase(eng::Ease::InOutElastic).SetTarget(f->node());
      }
      if (Arena* ar = Arena::Instance()) ar->HideenergyComsumption(true);
    });
    FillTo(a->bigFlash.get(), 1.0f, kFlashSeconds);
  });
}

// Moves the cards one step and schedules the next. The waits are kFirstStep, then kFirstStep times
// kStepGrowth, then that times kStepGrowth again. The chain ends by itself at the first call after
// Update has used up randomTime.
void ArenaLoading::Roll() {
  if (randomTime <= 0.0f) return;
  for (auto& c : MatchingEnemies)
    if (MatchingEnemy* card = c.get()) card->GoToNext(rollSpeed);
  // The wait equals the value just given to the cards; rollSpeed is changed only after it has
  // passed.
  const float wait = rollSpeed;
  eng::Handle<ArenaLoading> h(this);
  Delay(wait, [h] {
    if (ArenaLoading* a = h.get()) {
      a->rollSpeed *= kStepGrowth;
      a->Roll();
    }
  });
}

// Plays the entry backwards. The parts share kHideSeconds, so the panel can be switched off when
// the light's fill ends without cutting another short.
void ArenaLoading::Hide() {
  AnchorX(self.get(), -kCardOffX, kHideSeconds);
  AnchorX(enemy.get(), kCardOffX, kHideSeconds);
  SetFloor(false);
  if (eng::Image* f = smallFlash.get()) {
    eng::tween::Kill(f->node());
    eng::tween::Scale(f->node(), 0.0f, kHideSeconds).SetTarget(f->node());
  }
  FillTo(bigFlash.get(), 0.0f, kHideSeconds);
  eng::Handle<ArenaLoading> h(this);
  FillTo(light.get(), 0.0f, kHideSeconds).OnComplete([h] {
    if (ArenaLoading* a = h.get()) Extend::SetActive(a->Panel(), false);
  });
}

void ArenaLoading::ChangeCameraPos(const std::function<void()>& action) {
  // Scheduled before the checks below, so the action doesn't depend on a camera or a taunt pose
  // being there.
  if (action) Delay(kActionDelay, action);
  ArenaLoading* a = Instance();
  ToolsManager* tools = ToolsManager::Instance();
  eng::Camera* cam = tools ? tools->mainCam.get() : nullptr;
  eng::Node* pose = a ? a->tauntPOs.get() : nullptr;
  if (!cam || !pose) return;
  // Killed once, ahead of both tweens: they share the node as target, so a Kill between them would
  // stop the rotation.
  eng::tween::Kill(cam->node());
  eng::tween::Rotate(cam->node(), pose->eulerAngles(), kCameraSeconds).SetTarget(cam->node());
  eng::tween::Move(cam->node(), pose->position(), kCameraSeconds).SetTarget(cam->node());
}

// Ends the search in two delays that both count from this call. The first closes the screen and
// sets enemyAnim; the second uses enemyAnim and leads into the fight, so it relies on the first
// having run.
void ArenaLoading::MatchingOver() {
  for (auto& c : MatchingEnemies)
    if (MatchingEnemy* card = c.get(); card && card != targetEnemy.get()) card->Hide();
  eng::Handle<ArenaLoading> h(this);
  Delay(kStopDelay, [h] {
    ArenaLoading* a = h.get();
    if (!a) return;
    a->Hide();
    ChangeCameraPos(nullptr);
    // The rider of the opponent's hero model; none when the scene has fewer riders.
    eng::Node* riders = a->enemyTrans.get();
    MatchingEnemy* target = a->targetEnemy.get();
    // A negative modIndex is raised to 0, so -1 takes the first rider.
    eng::Node* rider = riders && target ? riders->child(std::max(0, target->modIndex)) : nullptr;
    a->enemyMod = rider;
    if (rider) {
      eng::Animator* anim = rider->GetComponent<eng::Animator>();
      // A rider without its own animator is driven by the one on the parent of the rider group.
      if (!anim && riders->parent()) anim = riders->parent()->GetComponent<eng::Animator>();
      enemyAnim = anim;
      if (anim) anim->CrossFade(a->animName[static_cast<size_t>(eng::Random::Range(0, 4))], kCrossFadeSeconds);
      // Read before the scale is zeroed, because it is the size the rider grows back to.
      const eng::Vec3 scale = rider->localScale();
      rider->SetLocalScale(eng::Vec3(0.0f));
      rider->SetActive(true);
      DinosaurCtr* hub = DinosaurCtr::instance();
      if (eng::ParticleSystem* fx = hub->pvpCreateEffect.get())
        if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
          if (eng::Node* copy = pools->Spawn(fx->node(), fx->node()->position() + eng::Vec3(0.0f, 1.0f, 0.0f),
                                             fx->node()->rotation(), rider, 0.0f))
            if (auto* ps = copy->GetComponent<eng::ParticleSystem>()) ps->Play(true);
      eng::tween::Kill(rider);
      eng::tween::Scale(rider, scale, kRiderGrowSeconds).SetTarget(rider);
    } else {
      enemyAnim = nullptr;
      eng::Log::Warning("the versus screen has no rider for the opponent's hero model");
    }
    DinosaurCtr* hub = DinosaurCtr::instance();
    hub->CreatePVPEnemyDinosaur();
    // Counts only handles that still point to an enemy: three entries with one gone give 2.
    int enemies = 0;
    for (auto& e : hub->allEnemies)
      if (e) ++enemies;
    hub->SetEnemyCount(enemies);
    if (PVPPanel* hud = PVPPanel::Instance()) hud->Show(kHudFadeSeconds);
  });
  Delay(kFightPoseDelay, [] {
    if (eng::Animator* anim = enemyAnim.get()) anim->CrossFade("IDLE", kCrossFadeSeconds);
    ToolsManager* tools = ToolsManager::Instance();
    eng::Camera* cam = tools ? tools->mainCam.get() : nullptr;
    // The fight is started from the end of the camera move below, so without a main camera the
    // sequence stops here.
    if (!cam) return;
    eng::Node* n = cam->node();
    eng::tween::Kill(n);
    // Local values, unlike the world pose used for the taunt view: the fight view is set relative
    // to the camera's parent.
    eng::tween::LocalRotate(n, kFightCamAngles, kCameraSeconds).SetTarget(n);
    eng::tween::LocalMove(n, kFightCamPosition, kCameraSeconds).SetTarget(n).OnComplete([] {
      Delay(kFightStartDelay, [] {
        // The aura pool is emptied before startFighting is set, and the PVP grids are hidden after
        // it.
        if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawnAll(kAuraPool);
        DinosaurCtr::instance()->startFighting = true;
        GridManager::instance()->HideAllPVPGrids();
      });
    });
  });
}
