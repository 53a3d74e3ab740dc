/*
 * Builds the nodes the battle works with, in two ways. Effects, damage numbers and coins are
 * registered as builder functions, which run later on an empty root when their path is needed.
 * Units and fireballs go the other way: their root already carries components from elsewhere, and
 * the two Make functions read those and add the battle behaviour. A fireball is tied to the
 * effects by path, since it falls back to two of the bursts registered here.
 */
#include "content/BattleContent.h"

#include "content/DinosaurMotion.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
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
void BuildBurst(Node& root, const std::string& name, const eng::Color& color, int count, float size, float speed,
                float life) {
  root.SetName(name);
  root.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
  auto* ps = root.AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = true;
  ps->duration = 0.1f;
  // With no steady emission, the burst at time 0 is the sole source of particles, so count is the
  // total for the whole effect.
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, count});
  ps->startColor = color;
  ps->startSize = size;
  ps->startSpeed = speed;
  ps->startLifetime = life;
  ps->coneAngle = 70.0f;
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
  // The visible disc is a child, so its flattening and its quarter turn about X, which stands the
  // coin on edge, leave the root's collider unscaled.
  detail::AddShape(root, "Coin", eng::PrimitiveType::Cylinder, eng::Vec3(0.0f), {0.22f, 0.03f, 0.22f}, kCoinColor,
                   {90.0f, 0.0f, 0.0f});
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
  };
  const Burst bursts[] = {
      {kAttackEffectPath, {1.0f, 0.95f, 0.6f, 1.0f}, 14, 0.14f, 3.0f, 0.35f},
      {kDefaultBoomPath, {1.0f, 0.45f, 0.1f, 1.0f}, 30, 0.3f, 4.5f, 0.5f},
      {kDefaultNormalBoomPath, {1.0f, 0.65f, 0.2f, 1.0f}, 12, 0.16f, 2.5f, 0.35f},
      {kPvpCreateEffectPath, {0.4f, 0.75f, 1.0f, 1.0f}, 24, 0.2f, 2.0f, 0.6f},
  };
  std::vector<std::string> paths;
  for (const Burst& b : bursts) {
    // The lambda copies b because the bursts array is gone by the time the builder runs; the path
    // pointer inside stays valid, as it points to a string constant.
    eng::Resources::Register(b.path, [b](Node& root) { BuildBurst(root, b.path, b.color, b.count, b.size, b.speed, b.life); });
    paths.push_back(b.path);
  }
  eng::Resources::Register(Dinosaur::DamageCanvasPath, [](Node& root) { BuildDamageCanvas(root); });
  paths.push_back(Dinosaur::DamageCanvasPath);
  eng::Resources::Register("Money", [](Node& root) { BuildMoney(root); });
  paths.push_back("Money");
  return paths;
}

}  // namespace content
