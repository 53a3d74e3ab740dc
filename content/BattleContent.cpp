#include "content/BattleContent.h"

#include "content/DinosaurMotion.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/VFXDespawn.h"
#include "merge/Dinosaur.h"
#include "merge/FireBall.h"
#include "merge/Money.h"

namespace content {

using detail::ToEng;
using eng::Node;

namespace {

const eng::Color kCoinColor{1.0f, 0.82f, 0.2f, 1.0f};

// A one-shot burst that returns itself to its pool when its last spark dies.
struct BurstLook {
  eng::ParticleLook look = eng::ParticleLook::Glow;
  float gravity = 0.0f, endSize = 1.0f;
  float flash = 0.0f;  // size of a white flash at the start (0: none)
};

void BuildBurst(Node& root, const std::string& name, const eng::Color& color, int count, float size, float speed,
                float life, const BurstLook& look) {
  root.SetName(name);
  root.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
  auto* ps = root.AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = true;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, count});
  ps->startColor = color;
  ps->startSize = size;
  ps->startSpeed = speed;
  ps->startLifetime = life;
  ps->coneAngle = 70.0f;
  ps->look = look.look;
  ps->gravity = look.gravity;
  ps->endSize = look.endSize;
  if (look.flash > 0.0f) {
    auto* flash = root.CreateChild("Flash")->AddComponent<eng::ParticleSystem>();
    flash->looping = false;
    flash->duration = 0.1f;
    flash->rateOverTime = 0.0f;
    flash->bursts.push_back({0.0f, 1});
    flash->startSpeed = 0.0f;
    flash->startSize = look.flash;
    flash->endSize = 1.5f;
    flash->startLifetime = 0.16f;
    flash->startColor = {1.0f, 1.0f, 0.95f, 0.95f};
  }
  root.AddComponent<VFXDespawn>();
}

// The template's root is the world canvas; its child 0 carries the number.
void BuildDamageCanvas(Node& root) {
  constexpr float kUiUnitsPerWorldUnit = 100.0f;
  root.SetName(Dinosaur::DamageCanvasPath);
  auto* rt = root.AddComponent<eng::RectTransform>();
  rt->SetSizeDelta(eng::Vec2(2.0f, 0.6f) * kUiUnitsPerWorldUnit);
  // Layout is done in UI units and shrunk back here: 2.0 x 0.6 becomes a 200 x 60 rect, and a
  // scale of 1/100 shows it 2.0 x 0.6 world units large. Both places must use the same constant.
  root.SetLocalScale(eng::Vec3(1.0f / kUiUnitsPerWorldUnit));
  root.AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
  detail::AddCanvasText(root, "Text", "", 44, Dinosaur::kDamageColor);
}

void BuildMoney(Node& root) {
  root.SetName("Money");
  auto* c = root.AddComponent<eng::SphereCollider>();
  c->SetRadius(0.12f);
  auto* rb = root.AddComponent<eng::Rigidbody>();
  rb->mass = 1.0f;
  rb->drag = 1.0f;
  detail::AddShape(root, "Coin", eng::PrimitiveType::Cylinder, eng::Vec3(0.0f), {0.22f, 0.03f, 0.22f}, kCoinColor,
                   {90.0f, 0.0f, 0.0f});
  // A glint now and then: the coin reads as gold to pick up.
  Node* sparkle = root.CreateChild("Sparkle");
  sparkle->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* ps = sparkle->AddComponent<eng::ParticleSystem>();
  ps->look = eng::ParticleLook::Glint;
  ps->duration = 1.0f;
  ps->rateOverTime = 2.5f;
  ps->startLifetime = 0.45f;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.3f;
  ps->endSize = 0.2f;
  ps->coneAngle = 60.0f;
  ps->maxParticles = 4;
  ps->startColor = {1.0f, 0.97f, 0.75f, 1.0f};
  root.AddComponent<Money>();
}

}  // namespace

void MakeBattleUnit(Node& root) {
  auto* d = root.GetComponent<Dinosaur>();
  if (!d) return;
  // The template doubles as the kind's record: its statistics read as a unit's would.
  d->MaxHp = d->GetHp();
  d->Damage = d->GetAttack();
  d->_currentHp = d->MaxHp;
  // Counted from the level, so a level 0 unit is worth 1 and a level 3 unit 4.
  d->money = d->level + 1;
  root.AddComponent<DinosaurMotion>();
}

void MakeFireBall(Node& root, const std::string& boom, const std::string& normalBoom) {
  auto* data = root.GetComponent<FireBallTemplateData>();
  auto* fb = root.AddComponent<FireBall>();
  if (data) {
    fb->speed = data->speed;
    fb->radius = data->radius;
    // Speed and radius must be copied before this, as data is not to be used once removed. Without
    // data, FireBall keeps its own defaults.
    root.RemoveComponent(data, true);
  }
  fb->boom = eng::Resources::Load(boom.empty() ? kDefaultBoomPath : boom);
  fb->normalBoom = eng::Resources::Load(normalBoom.empty() ? kDefaultNormalBoomPath : normalBoom);
}

std::vector<std::string> RegisterBattleEffectTemplates() {
  struct Burst {
    const char* path;
    eng::Color color;
    int count;
    float size, speed, life;
    BurstLook look;
  };
  using L = eng::ParticleLook;
  const Burst bursts[] = {
      // The struck unit flashes white under a spray of sparks.
      {kAttackEffectPath, {1.0f, 0.95f, 0.6f, 1.0f}, 14, 0.14f, 3.0f, 0.35f, {L::Glow, 6.0f, 0.4f, 0.9f}},
      {kDefaultBoomPath, {1.0f, 0.45f, 0.1f, 1.0f}, 30, 0.3f, 4.5f, 0.5f, {L::Glow, -1.0f, 1.8f, 1.6f}},
      {kDefaultNormalBoomPath, {1.0f, 0.65f, 0.2f, 1.0f}, 12, 0.16f, 2.5f, 0.35f, {L::Glow, 2.0f, 0.5f, 0.8f}},
      {kPvpCreateEffectPath, {0.4f, 0.75f, 1.0f, 1.0f}, 24, 0.2f, 2.0f, 0.6f, {L::Glint, 0.0f, 0.3f, 1.2f}},
      // A fallen unit goes up in a soft grey puff.
      {kDeathPuffPath, {0.88f, 0.88f, 0.9f, 0.8f}, 14, 0.45f, 1.4f, 0.7f, {L::Puff, -0.8f, 2.4f, 0.0f}},
  };
  std::vector<std::string> paths;
  for (const Burst& b : bursts) {
    eng::Resources::Register(b.path, [b](Node& root) {
      BuildBurst(root, b.path, b.color, b.count, b.size, b.speed, b.life, b.look);
    });
    paths.push_back(b.path);
  }
  eng::Resources::Register(Dinosaur::DamageCanvasPath, [](Node& root) { BuildDamageCanvas(root); });
  paths.push_back(Dinosaur::DamageCanvasPath);
  eng::Resources::Register("Money", [](Node& root) { BuildMoney(root); });
  paths.push_back("Money");
  return paths;
}

}  // namespace content
