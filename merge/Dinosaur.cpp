#include "merge/Dinosaur.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "arena/Arena.h"
#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/MainControl.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "merge/FireBall.h"

namespace {

constexpr float kHitSoundInterval = 0.1f;

DinosaurCtr* Ctr() { return DinosaurCtr::isInstanceAlive() ? DinosaurCtr::instance() : nullptr; }

bool InArena() {
  Arena* a = Arena::Instance();
  return a && a->isArena;
}

eng::Camera* MainCamera(eng::World& w) {
  if (ToolsManager* tools = ToolsManager::Instance())
    if (eng::Camera* c = tools->mainCam.get()) return c;
  return eng::Camera::main(w);
}

// "50" for 50, "7.5" for 7.5: the shortest text that reads back as the same number.
std::string ShortestDecimal(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

eng::Node* SpawnPooled(eng::Node* templ, const eng::Vec3& pos, const char* what) {
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  eng::Node* n = pools && templ ? pools->Spawn(templ, pos, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f) : nullptr;
  if (!n) eng::Log::Debug(eng::Str("no ", what, " could be taken from its pool: none shown"));
  return n;
}

// The world's enabled units, so the nearest-enemy search need not walk the scene.
struct UnitList : eng::Service {
  explicit UnitList(eng::World&) {}
  std::vector<Dinosaur*> units;
};

}  // namespace

const std::vector<Dinosaur*>& Dinosaur::ActiveUnits(eng::World& world) { return world.GetService<UnitList>().units; }

void Dinosaur::OnEnable() { world().GetService<UnitList>().units.push_back(this); }

void Dinosaur::OnDisable() {
  auto& v = world().GetService<UnitList>().units;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// ---------------------------------------------------------------- statistics

float Dinosaur::GetHp() const {
  // Grows with the square of level + 1: 10 at level 0, 40 at level 1, 90 at level 2.
  const float l = static_cast<float>(level + 1);
  return 10.0f * l * l;
}

// Both kinds start at 2, then flying units pull ahead: at level 2 a ground unit has 3 * (2 * 2 +
// 2) = 18 and a flying one 3 * (3 * 2 + 2) = 24.
float Dinosaur::GetAttack() const {
  return static_cast<float>((level + 1) * ((isFireDragon ? 3 : 2) * level + 2));
}

void Dinosaur::Init() {
  MaxHp = GetHp();
  Damage = GetAttack();
  attackInterval = kDefaultAttackInterval;
  SetCurrentHp(MaxHp);
  isDied = false;
}

void Dinosaur::Awake() {
  anim = node()->GetComponent<eng::Animator>();
  coll = node()->GetComponent<eng::Collider>();
  Init();
  money = level + 1;
}

void Dinosaur::Start() {
  DinosaurCtr* ctr = Ctr();
  // A player's unit gets a higher critical chance for each battle lost so far, as counted when it
  // starts. A chance already at 1 or more is left alone.
  if (node()->CompareTag(DinosaurTag) && criticalChance < 1.0f)
    criticalChance = kDefaultCriticalChance + kCriticalPerLoss * static_cast<float>(ctr ? ctr->BattleFailedCount : 0);
  if (captured_) return;
  captured_ = true;
  originalPos = node()->localPosition();
  originalRot = node()->localRotation();
  if (eng::Renderer* body = BodyRenderer()) originalColor = body->sharedMaterial() ? body->sharedMaterial()->color() : eng::Color(1.0f);
}

void Dinosaur::OnDestroy() { lookTween_.Kill(); }

eng::Renderer* Dinosaur::BodyRenderer() const { return node()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true); }

// The model is the child of the unit that holds the body; its horns, eyes and
// wings are meshes of their own colours beside the body.
void Dinosaur::GreyModel() {
  eng::Renderer* body = BodyRenderer();
  if (!body) return;
  // Own copies of the materials throughout: the template's shared ones stay coloured.
  body->material()->SetColor(kDeadColor);
  eng::Node* model = body->node();
  if (model != node())
    while (model->parent() && model->parent() != node()) model = model->parent();
  greyed_.clear();
  for (eng::Renderer* r : model->GetComponentsInChildren<eng::Renderer>(true)) {
    if (r == body) continue;
    eng::Material* m = r->material();
    const eng::Color c = m->color();
    greyed_.emplace_back(eng::Handle<eng::Renderer>(r), c);
    // Dark eyes stay darker and light teeth lighter than the grey body, so the face still reads.
    const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float grey = kDeadColor.r * (0.5f + light);
    m->SetColor({grey, grey, grey, c.a});
  }
}

void Dinosaur::UngreyModel() {
  if (eng::Renderer* body = BodyRenderer()) body->material()->SetColor(originalColor);
  for (auto& [r, c] : greyed_)
    if (eng::Renderer* part = r.get()) part->material()->SetColor(c);
  greyed_.clear();
}

// ---------------------------------------------------------------- the frame

void Dinosaur::Update() {
  eng::Image* bar = lifeBar.get();
  if (!isDied && bar && bar->node()->parent())
    if (eng::Camera* cam = MainCamera(world())) {
      // Only a change is written: every transform write makes physics refresh its poses.
      eng::Node* holder = bar->node()->parent();
      const eng::Quat want = cam->node()->rotation();
      // q and -q are the same rotation, hence fabs. The limit of 1e-6 lets differences under about
      // 0.16 degrees pass unwritten.
      if (std::fabs(glm::dot(holder->rotation(), want)) < 1.0f - 1e-6f) holder->SetRotation(want);
    }

  DinosaurCtr* ctr = Ctr();
  if (!ctr || !ctr->startFighting || isDied) return;
  if (bar) bar->SetFillAmount(MaxHp > 0.0f ? currentHp() / MaxHp : 0.0f);

  eng::Animator* a = anim.get();
  Dinosaur* t = target.get();
  // A new target is used from the next frame on. speed keeps its last value meanwhile, so a
  // walking unit stays in its walk animation.
  if (!t || t->isDied) {
    const bool enemy = node()->CompareTag(EnemyTag);
    if (enemy || node()->CompareTag(DinosaurTag))
      target = DinosaurCtr::FindNearlyEnemy(node(), enemy ? DinosaurTag : EnemyTag);
    if (a) a->SetBool(WalkStr, speed > 0.0f);
    return;
  }

  const eng::Vec3 own = node()->position();
  const eng::Vec3 other = t->node()->position();
  // No turning during an attack clip. The point is taken at the unit's own height, so it turns
  // level and does not tilt.
  if (GetCurrentClipInfo().find(AttackStr) == std::string::npos) LookTowards({other.x, own.y, other.z});

  if (isFireDragon) {
    speed = 0.0f;
    AttackTarget();
  } else if (glm::distance(own, other) < kMeleeRange) {
    speed = 0.0f;
    AttackTarget();
  } else {
    speed = kWalkSpeed;
    // The unit moves only while the walk state is playing, or it would slide along in another
    // pose.
    if (a && a->GetCurrentAnimatorStateInfo().IsName(WalkStr)) {
      const eng::Vec3 to = other - own;
      const float dist = glm::length(to);
      const float step = speed * world().time().deltaTime;
      // A step at least as long as the way left ends on the target instead of passing it;
      // otherwise a step of 0.1 with 5 left covers 0.02 of the way.
      node()->SetPosition(step >= dist ? other : own + to * (step / dist));
    }
  }
  if (a) a->SetBool(WalkStr, speed > 0.0f);
}

// One turn per unit, restarted when the point moves: a new tween every frame
// would pile up (and never finish while the game is paused).
void Dinosaur::LookTowards(const eng::Vec3& point) {
  lookTween_.Kill();
  lookTween_ = eng::tween::LookAt(node(), point, kLookAtSeconds);
}

void Dinosaur::AttackTarget() {
  Dinosaur* t = target.get();
  if (!t || t->isDied) return;
  // Attack intervals are measured in real time, so a changed time scale affects the walk but not
  // the rate of attacks.
  const float now = static_cast<float>(world().time().realtimeSinceStartup);
  if (!(now - lastAttackTime > attackInterval)) return;
  lastAttackTime = now;
  // The hit methods compare this with target when they are called: a swing begun at one unit does
  // nothing if target has changed since.
  attackMomentTarget = target;
  eng::Animator* a = anim.get();
  const float r = eng::Random::value();
  // With a chance of 0.2, a draw of 0.5 is a normal attack and 0.15 a critical one. normalAttack
  // must hold at least one name, as the drawn index is used directly.
  if (r > criticalChance) {
    const std::string& state = normalAttack[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(normalAttack.size())))];
    if (a) a->Play(state);
  } else if (a) {
    a->Play(criticalAttack);
  }
}

// ---------------------------------------------------------------- hit events

void Dinosaur::Strike(float damage, bool critical, const eng::Vec3& effectPos, float effectScale) {
  // The callers have already tested target. If the hit points reach 0 the whole death runs inside
  // SetCurrentHp, before the number is shown; a target that is already dead loses nothing more but
  // still shows one.
  Dinosaur* t = target.get();
  t->SetCurrentHp(t->currentHp() - damage);
  t->InsDamageText(damage, critical);
  DinosaurCtr* ctr = Ctr();
  if (eng::Node* fx = SpawnPooled(ctr ? ctr->attackEffect.get() : nullptr, effectPos, "hit effect"))
    fx->SetLocalScale(eng::Vec3(effectScale));
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AttackStr, kHitSoundInterval, false);
  // The total takes the full damage, even the part beyond the target's last hit points.
  SetDamageValue(damage);
}

void Dinosaur::NormalAttack() {
  Dinosaur* t = target.get();
  if (!t || t != attackMomentTarget.get()) return;
  const eng::Vec3 mid = (node()->position() + t->node()->position()) * 0.5f;
  Strike(Damage, false, mid, 1.0f);
}

void Dinosaur::CriticalAttack() {
  Dinosaur* t = target.get();
  if (!t || t != attackMomentTarget.get()) return;
  const eng::Vec3 tp = t->node()->position();
  const eng::Vec3 at = tp + 0.25f * (node()->position() - tp) + eng::Vec3(0.0f, 0.5f, 0.0f);
  Strike(2.0f * Damage, true, at, kCriticalEffectScale);
}

void Dinosaur::LaunchFireBall(bool big) {
  Dinosaur* t = target.get();
  if (!t || t != attackMomentTarget.get()) return;
  if (!fireBallTemplate_ && !fireBallPrefab.empty()) fireBallTemplate_ = eng::Resources::Load(fireBallPrefab);
  eng::Node* templ = fireBallTemplate_.get();
  const eng::Vec3 from = fireBallPoint ? fireBallPoint->position() : node()->position();
  eng::Node* ball = SpawnPooled(templ, from, "fireball");
  FireBall* fb = ball ? ball->GetComponent<FireBall>() : nullptr;
  if (!fb) {
    if (ball) ObjectPoolManager::Instance()->DeSpawn(ball);
    return;
  }
  eng::tween::Kill(ball);
  // Taken from the template, because a ball reused from the pool may still have the doubled size
  // of a big shot. The Kill above stops such a growth if it is still running.
  const eng::Vec3 scale = templ->localScale() * fireBallSize;
  ball->SetLocalScale(scale);
  if (big) eng::tween::Scale(ball, scale * 2.0f, kBigFireBallGrowSeconds).SetTarget(ball);
  const float dmg = big ? 2.0f * Damage : Damage;
  fb->Launch(t, dmg, big, node()->CompareTag(EnemyTag));
  // Counted at launch, not on impact.
  SetDamageValue(dmg);
}

void Dinosaur::FireBallAttack() { LaunchFireBall(false); }
void Dinosaur::SuperBigFireBallAttack() { LaunchFireBall(true); }

void Dinosaur::SetDamageValue(float _damage) {
  DinosaurCtr* ctr = Ctr();
  if (!ctr) return;
  if (node()->CompareTag(EnemyTag))
    ctr->allenemyDamage += _damage;
  else
    ctr->allSelfDamage += _damage;
}

// ---------------------------------------------------------------- life and death

void Dinosaur::SetCurrentHp(float value) {
  if (isDied) return;
  _currentHp = value;
  if (value > 0.0f) return;

  HideLifeBar();
  isDied = true;
  lookTween_.Kill();
  GreyModel();
  if (eng::Animator* a = anim.get()) a->Play(DieState);
  // A puff of dust where it falls (drawn only; nothing waits for it).
  if (eng::Resources::Has(DeathPuffPath))
    SpawnPooled(eng::Resources::Load(DeathPuffPath), node()->position() + eng::Vec3(0.0f, 0.3f, 0.0f), "death puff");

  DinosaurCtr* ctr = Ctr();
  if (node()->CompareTag(EnemyTag)) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (int i = 0; i < money && pools; ++i) {
      // From the body, not the feet: a coin starting inside the ground would fall through it.
      const eng::Vec3 from = node()->position() + eng::Vec3(0.0f, kMoneyLift, 0.0f);
      eng::Node* coin = pools->Spawn(MoneyString, from, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f);
      if (!coin) {
        eng::Log::Debug("no coin pickup could be taken from its pool");
        break;
      }
      eng::tween::Kill(coin);
      eng::tween::Scale(coin, eng::Vec3(kMoneyScale), kMoneyGrowSeconds).SetTarget(coin);
    }
    const int coins = 2 * money + 2;
    UI_Manager* ui = MainControl::main ? MainControl::main->ui.get() : nullptr;
    if (!ui) ui = world().FindObjectOfType<UI_Manager>();
    if (ui)
      ui->GetCoin(node(), coins, true, true, "", "");
    else
      UI_Manager::levelAllCoinNum += coins;
    if (ctr) ctr->SetEnemyCount(ctr->enemyCount() - 1);
  } else if (node()->CompareTag(DinosaurTag)) {
    if (ctr) ctr->SetSelfCount(ctr->selfCount() - 1);
  }
}

void Dinosaur::Resurrect() {
  if (isDied) {
    isDied = false;
    UngreyModel();
  }
  SetCurrentHp(MaxHp);
  if (eng::Image* bar = lifeBar.get()) bar->SetFillAmount(1.0f);
  if (eng::Animator* a = anim.get()) {
    a->SetBool(WalkStr, false);
    a->Play(IdleState);
  }
  node()->SetLocalPosition(originalPos);
  node()->SetLocalRotation(originalRot);
  ShowLifeBar();
  target = nullptr;
}

void Dinosaur::HideLifeBar() {
  if (eng::Image* bar = lifeBar.get())
    if (eng::Node* holder = bar->node()->parent()) holder->SetActive(false);
}

void Dinosaur::ShowLifeBar() {
  if (eng::Image* bar = lifeBar.get())
    if (eng::Node* holder = bar->node()->parent()) holder->SetActive(true);
}

// ---------------------------------------------------------------- damage numbers

void Dinosaur::InsDamageText(float damageNum, bool isCriticalAttack) {
  eng::Node* templ = eng::Resources::Load(DamageCanvasPath);
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  if (!templ || !pools) return;
  eng::Node* canvas = pools->Spawn(DamageCanvasPath, templ->position(), templ->rotation(), 0.0f);
  if (!canvas) {
    eng::Log::Debug("no damage number could be taken from its pool");
    return;
  }
  // The canvas comes from a pool and may still carry tweens, size and turn from its last use, so
  // the tweens are stopped and the template's values put back.
  eng::tween::Kill(canvas);
  eng::Node* textNode = canvas->child(0);
  eng::Text* text = textNode ? textNode->GetComponent<eng::Text>() : nullptr;
  if (text) eng::tween::Kill(text);
  canvas->SetLocalScale(templ->localScale());
  canvas->SetLocalRotation(templ->localRotation());
  canvas->SetPosition(node()->position());

  eng::Camera* cam = MainCamera(world());
  if (InArena()) {
    if (cam) canvas->LookAt(cam->node()->position());
  } else if (cam) {
    // The numbers face the way the player looks down the road.
    eng::Vec3 f = cam->node()->forward();
    f.y = 0.0f;
    // A camera looking straight down has no level direction to normalise; the canvas then keeps
    // the template's rotation.
    if (glm::length(f) > 1e-4f) canvas->LookAt(canvas->position() + glm::normalize(f));
  }
  eng::Vec3 e = canvas->eulerAngles();
  e.x += kDamageCanvasTilt;
  canvas->SetEulerAngles(e);

  const eng::Vec3 jitter{eng::Random::Range(-0.25f, 0.25f), eng::Random::Range(0.0f, 1.0f),
                         eng::Random::Range(-0.25f, 0.25f)};
  canvas->SetPosition(node()->position() + jitter);
  canvas->SetActive(true);

  if (text) {
    text->SetColor(isCriticalAttack ? kCriticalDamageColor : kDamageColor);
    textNode->SetLocalScale(eng::Vec3(isCriticalAttack ? kCriticalTextScale : 1.0f));
    // In the arena the canvas points at the camera, so the text is turned half round to be read
    // from there; 360 degrees equals no turn.
    textNode->SetLocalEulerAngles({0.0f, InArena() ? 180.0f : 360.0f, 0.0f});
    text->SetText(remove + ShortestDecimal(damageNum));
  }

  eng::Tween rise = eng::tween::MoveY(canvas, canvas->position().y + eng::Random::Range(1.0f, 2.0f), kDamageRiseSeconds)
                        .SetTarget(canvas);
  eng::Handle<eng::Node> held(canvas);
  eng::Handle<eng::Text> heldText(text);
  auto back = [held, rise]() mutable {
    // The rise may last longer than the fade, and it must not go on moving a canvas that is back
    // in the pool.
    rise.Kill();
    if (eng::Node* c = held.get())
      if (ObjectPoolManager* p = ObjectPoolManager::Instance()) p->DeSpawn(c);
  };
  if (!text) {
    // Without a text there is nothing to fade; this empty tween only measures the same time until
    // the canvas returns to its pool.
    eng::tween::To(canvas, [] { return 0.0f; }, [](float) {}, 1.0f, kDamageFadeDelay + kDamageFadeSeconds)
        .SetTarget(canvas)
        .OnComplete(back);
    return;
  }
  eng::tween::To(text, [] { return kDamageFadeFrom; },
                 [heldText](float a) {
                   if (eng::Text* t = heldText.get()) t->SetAlpha(a);
                 },
                 0.0f, kDamageFadeSeconds)
      .SetDelay(kDamageFadeDelay)
      .SetTarget(text)
      .OnComplete(back);
}

// ---------------------------------------------------------------- the rest

std::string Dinosaur::GetCurrentClipInfo() const {
  eng::Animator* a = anim.get();
  if (isDied || !a) return {};
  return a->currentClipName();
}

void Dinosaur::WinRoar() {
  if (eng::Animator* a = anim.get()) a->Play(roar);
}

void Dinosaur::ChangeSelfToEnemy() {
  node()->SetTag(EnemyTag);
  DinosaurCtr* ctr = Ctr();
  if (eng::Image* bar = lifeBar.get()) {
    bar->SetSprite(ctr ? ctr->redLifeBar : std::string("RedLifeBar"));
    // Our sprites are drawn in their image's colour: the tint makes the red bar red.
    bar->SetColor(kEnemyBarColor);
  }
}

void Dinosaur::ChangeToFollow() {
  node()->SetTag(followTag);
  const int layer = world().NameToLayer(followTag);
  if (layer >= 0) node()->SetLayer(layer);
  HideLifeBar();
  if (eng::Collider* c = coll.get()) node()->RemoveComponent(c);
  // Must stay last: the component removes itself, and its members may not be used afterwards.
  node()->RemoveComponent(this);
}

// False means the name is not known here. True says only that the method was called: a hit method
// still does nothing when the target has changed.
bool Dinosaur::Call(std::string_view method) {
  if (method == "NormalAttack") NormalAttack();
  else if (method == "CriticalAttack") CriticalAttack();
  else if (method == "FireBallAttack") FireBallAttack();
  else if (method == "SuperBigFireBallAttack") SuperBigFireBallAttack();
  else if (method == "WinRoar") WinRoar();
  else if (method == "Resurrect") Resurrect();
  else return false;
  return true;
}
