#include "content/RunnerTemplates.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "content/ShapeMesh.h"
#include "content/TemplateParts.h"
#include "engine/motion/Animator.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "rewards/Skin.h"
#include "runner/WeaponController.h"
#include "foundation/VFXDespawn.h"
#include "runner/Bullet.h"
#include "content/SkinCatalog.h"
#include "runner/PlayerMods.h"
#include "runner/Weapon.h"

namespace content {

namespace {

using detail::AddShape;
using eng::Node;
using eng::PrimitiveType;

// Not read from runner.json, so a change to bulletShootSpeed there has to be repeated here.
constexpr float kBulletSpeed = 30.0f;  // world units per second (runner.json bulletShootSpeed)

// Sets up a one-shot burst: the emission rate is 0, so all `count` particles come from the single
// burst at time 0. Callers that want a steady stream switch on looping, set a rate and clear the
// bursts on the returned system.
eng::ParticleSystem* AddBurst(Node& n, const eng::Color& color, int count, float speed, float size, float life) {
  auto* ps = n.AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = true;
  ps->looping = false;
  ps->duration = 0.3f;
  ps->startLifetime = life;
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->startColor = color;
  ps->rateOverTime = 0.0f;
  ps->coneAngle = 80.0f;
  ps->bursts.push_back({0.0f, count});
  return ps;
}

void BuildBullet(Node& root) {
  root.SetName(kBulletTemplate);
  AddShape(root, "Shell", PrimitiveType::Sphere, eng::Vec3(0.0f), eng::Vec3(1.0f), {1.0f, 0.85f, 0.3f, 1.0f});
  auto* trail = root.AddComponent<eng::TrailRenderer>();
  trail->time = 0.12f;
  trail->width = 0.12f;
  trail->color = {1.0f, 0.7f, 0.2f, 0.8f};
  trail->minVertexDistance = 0.05f;
  auto* b = root.AddComponent<Bullet>();
  b->shootSpeed = kBulletSpeed;
  b->damage = 10.0f;
  b->trail = trail;
  // Runs while the bullet is being built, so the hit effect's name must be registered by then.
  b->hitFVXPrefab = eng::Resources::Load(kHitEffectTemplate);
}

void BuildEffect(Node& root, const char* name, const eng::Color& color, int count, float speed, float size) {
  root.SetName(name);
  root.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // bursts upwards
  AddBurst(root, color, count, speed, size, 0.5f);
  root.AddComponent<VFXDespawn>();
}

void BuildKey(Node& root) {
  root.SetName(kKeyModelTemplate);
  const eng::Color gold{1.0f, 0.82f, 0.2f, 1.0f};
  // Tipped 90 degrees about x so that the flat disc stands upright on the shaft, which spans y
  // -0.05 to 0.45.
  AddShape(root, "Bow", PrimitiveType::Cylinder, {0.0f, 0.55f, 0.0f}, {0.35f, 0.04f, 0.35f}, gold, {90.0f, 0.0f, 0.0f});
  AddShape(root, "Shaft", PrimitiveType::Box, {0.0f, 0.2f, 0.0f}, {0.08f, 0.5f, 0.08f}, gold);
  AddShape(root, "Bit0", PrimitiveType::Box, {0.09f, 0.02f, 0.0f}, {0.12f, 0.06f, 0.06f}, gold);
  AddShape(root, "Bit1", PrimitiveType::Box, {0.09f, 0.12f, 0.0f}, {0.1f, 0.05f, 0.06f}, gold);
}

// What sets one hero model apart: suit colour, skin, and the accessory it wears.
struct HeroLook {
  eng::Color suit;
  eng::Color trim;
  const char* accessory;  // "cap" | "helmet" | "crown" | "horns" | "halo" | "backpack" | "visor" | "cape" | "none"
  eng::Color legs{0.0f};  // trousers; the trim's colour when zero
};

// Looks used when the skin catalogue can't be read.
const HeroLook kLooks[] = {
    {{0.2f, 0.45f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, "cap"},
    {{0.85f, 0.25f, 0.25f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, "helmet"},
    {{0.25f, 0.7f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.3f, 1.0f}, "backpack"},
    {{0.95f, 0.6f, 0.15f, 1.0f}, {0.3f, 0.2f, 0.1f, 1.0f}, "visor"},
    {{0.55f, 0.3f, 0.8f, 1.0f}, {0.95f, 0.95f, 0.5f, 1.0f}, "horns"},
    {{0.15f, 0.75f, 0.8f, 1.0f}, {1.0f, 0.45f, 0.6f, 1.0f}, "cape"},
    {{0.95f, 0.95f, 0.95f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, "halo"},
    {{0.15f, 0.15f, 0.18f, 1.0f}, {0.9f, 0.15f, 0.15f, 1.0f}, "crown"},
    {{1.0f, 0.45f, 0.7f, 1.0f}, {0.4f, 0.9f, 1.0f, 1.0f}, "none"},
};

// The look of hero model `id`: the colours and accessory of the shop skin that
// stands for it, so every skin the shop sells shows on the hero as sold.
HeroLook LookOf(int id) {
  static const std::optional<content::SkinCatalog> catalog = content::LoadSkinCatalog();
  const HeroLook fallback = kLooks[static_cast<size_t>(id) % std::size(kLooks)];
  if (!catalog) return fallback;
  for (const content::SkinEntry& e : catalog->skins) {
    if (e.model != id) continue;
    auto color = [](const std::array<float, 4>& c) { return eng::Color{c[0], c[1], c[2], c[3]}; };
    HeroLook look{color(e.body), color(e.accent), fallback.accessory, color(e.legs)};
    static const std::string kept[] = {"helmet", "cape", "crown", "none"};
    for (const std::string& k : kept)
      if (e.extra == k) look.accessory = k.c_str();
    return look;
  }
  return fallback;
}

// Builds a new state machine on each call. All parameters start false, so a hero rests in Idle
// until a flag is set. Sit is reached only from Run, so a hero in Idle with Ride set has to start
// walking before it sits.
std::shared_ptr<eng::AnimatorController> HeroController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "Hero";
  for (const char* p : {"Walk", "Ride", "NormalWalk", "Die", "Double", "Success", "Fail"})
    c->AddParameter(p, eng::AnimatorParameterType::Bool, 0.0f);
  auto clip = [](const char* name, float length, bool loop) {
    eng::AnimationClip k;
    k.name = std::string("Hero_") + name;
    k.length = length;
    k.loop = loop;
    return k;
  };
  c->AddState("Idle", clip("Idle", 1.2f, true));
  c->AddState("Run", clip("Run", 0.6f, true));
  c->AddState("Sit", clip("Sit", 1.0f, true));
  c->AddState("Die", clip("Die", 0.8f, false));
  // Two separate transitions, so either flag alone starts Run; the way back to Idle names both
  // flags.
  c->AddTransition("Idle", "Run").If("Walk");
  c->AddTransition("Idle", "Run").If("NormalWalk");
  c->AddTransition("Run", "Sit").If("Ride");
  c->AddTransition("Run", "Idle").IfNot("Walk").IfNot("NormalWalk");
  c->AddTransition("Sit", "Run").IfNot("Ride");
  for (const char* from : {"Idle", "Run", "Sit"}) c->AddTransition(from, "Die").If("Die");
  // Clearing Die leads back through Idle, even if the hero died running or sitting.
  c->AddTransition("Die", "Idle").IfNot("Die");
  c->defaultState = "Idle";
  return c;
}

}  // namespace

// Returns the highest model number plus one, not the number of skins: models 0, 2 and 5 give 6.
// With no usable entry it falls back to the size of the built-in table. The result is computed
// once and cached.
int HeroModelCount() {
  static const int count = [] {
    const std::optional<content::SkinCatalog> catalog = content::LoadSkinCatalog();
    int n = 0;
    if (catalog)
      for (const content::SkinEntry& e : catalog->skins) n = std::max(n, e.model + 1);
    return n > 0 ? n : static_cast<int>(std::size(kLooks));
  }();
  return count;
}

// The parts of a hero that take one colour each; every hero has the same
// shapes, so the meshes are baked once and shared, coloured per model.
enum HeroRole { kDark, kLegs, kSuit, kSkin, kWhite, kHair, kTrim, kRoleCount };

// The hero's shapes, facing +z, feet on the ground; each shape's colour names its role (red = role / 16).
std::vector<detail::BakedShape> HeroShapes() {
  auto role = [](HeroRole r) { return eng::Color{static_cast<float>(r) / 16.0f, 0.0f, 0.0f, 1.0f}; };
  const eng::Color dark = role(kDark), legs = role(kLegs), suit = role(kSuit), skin = role(kSkin), white = role(kWhite),
                   hair = role(kHair), trim = role(kTrim);
  std::vector<detail::BakedShape> body;
  for (float side : {-1.0f, 1.0f}) {
    body.push_back({PrimitiveType::Box, {0.1f * side, 0.05f, 0.03f}, {0.13f, 0.1f, 0.24f}, dark});
    body.push_back({PrimitiveType::Capsule, {0.1f * side, 0.34f, 0.0f}, {0.15f, 0.56f, 0.15f}, legs});
    // Arms reach forward and meet on the gun's grip.
    body.push_back({PrimitiveType::Capsule, {0.23f * side, 1.0f, 0.07f}, {0.11f, 0.3f, 0.11f}, suit, {-41.0f, 0.0f, 0.0f}});
    body.push_back({PrimitiveType::Capsule, {0.19f * side, 0.925f, 0.21f}, {0.1f, 0.26f, 0.1f}, suit,
                    {90.0f, 20.0f * side, 0.0f}});
    body.push_back({PrimitiveType::Sphere, {0.15f * side, 0.93f, 0.3f}, eng::Vec3(0.1f), skin});
    body.push_back({PrimitiveType::Sphere, {0.205f * side, 1.42f, 0.0f}, {0.06f, 0.1f, 0.08f}, skin});  // ears
    body.push_back({PrimitiveType::Sphere, {0.08f * side, 1.45f, 0.175f}, {0.09f, 0.1f, 0.06f}, white});
    body.push_back({PrimitiveType::Sphere, {0.08f * side, 1.45f, 0.2f}, {0.05f, 0.06f, 0.04f}, dark});
    body.push_back({PrimitiveType::Box, {0.08f * side, 1.52f, 0.19f}, {0.08f, 0.022f, 0.02f}, hair, {0.0f, 0.0f, -8.0f * side}});
  }
  body.push_back({PrimitiveType::Box, {0.0f, 0.62f, 0.0f}, {0.32f, 0.14f, 0.2f}, legs});         // hips
  body.push_back({PrimitiveType::Capsule, {0.0f, 0.92f, 0.0f}, {0.4f, 0.56f, 0.28f}, suit});     // torso
  body.push_back({PrimitiveType::Cylinder, {0.0f, 0.69f, 0.0f}, {0.42f, 0.06f, 0.3f}, dark});    // belt
  body.push_back({PrimitiveType::Box, {0.0f, 0.69f, 0.15f}, {0.08f, 0.06f, 0.02f}, trim});       // buckle
  body.push_back({PrimitiveType::Cylinder, {0.0f, 1.18f, 0.0f}, {0.24f, 0.05f, 0.2f}, trim});    // collar
  body.push_back({PrimitiveType::Sphere, {0.0f, 1.42f, 0.0f}, {0.42f, 0.42f, 0.4f}, skin});      // head
  body.push_back({PrimitiveType::Sphere, {0.0f, 1.4f, 0.2f}, eng::Vec3(0.05f), skin});           // nose
  body.push_back({PrimitiveType::Box, {0.0f, 1.34f, 0.19f}, {0.08f, 0.02f, 0.02f}, dark});       // mouth
  body.push_back({PrimitiveType::Sphere, {0.0f, 1.52f, -0.03f}, {0.45f, 0.3f, 0.44f}, hair});
  body.push_back({PrimitiveType::Sphere, {0.0f, 1.42f, -0.1f}, {0.43f, 0.34f, 0.3f}, hair});
  return body;
}

void BuildHeroModel(int id, Node& root) {
  using detail::BakedShape;
  HeroLook look = LookOf(id);
  if (look.legs.a <= 0.0f) look.legs = look.trim;
  // Hair by model, so heroes of like clothes still differ.
  static const eng::Color kHair[] = {{0.35f, 0.2f, 0.1f, 1.0f}, {0.95f, 0.8f, 0.35f, 1.0f}, {0.15f, 0.12f, 0.1f, 1.0f},
                                     {0.75f, 0.3f, 0.12f, 1.0f}, {0.55f, 0.35f, 0.2f, 1.0f}, {0.9f, 0.9f, 0.88f, 1.0f}};
  const eng::Color colours[kRoleCount] = {
      {0.12f, 0.1f, 0.1f, 1.0f},    // shoes, pupils, mouth, belt
      look.legs,
      look.suit,
      {0.96f, 0.8f, 0.66f, 1.0f},   // skin
      {0.97f, 0.97f, 0.95f, 1.0f},  // eyes
      kHair[static_cast<size_t>(id) % std::size(kHair)],
      look.trim,
  };
  root.SetName("Mod" + std::to_string(id));
  root.AddComponent<eng::Animator>()->SetController(HeroController());

  static const auto baked = detail::BakeByColour(HeroShapes());
  for (const auto& [role, mesh] : baked) {
    const int r = static_cast<int>(std::lround(role.r * 16.0f));
    detail::AddMeshChild(root, "Body" + std::to_string(r), mesh, colours[r]);
  }

  auto* mods = root.AddComponent<PlayerMods>();
  mods->id = id;
  mods->anim = root.GetComponent<eng::Animator>();

  Node* acc = root.CreateChild("Accessory");
  const std::string a = look.accessory;
  std::vector<BakedShape> worn;
  if (a == "cap") {
    worn.push_back({PrimitiveType::Sphere, {0.0f, 1.55f, 0.0f}, {0.46f, 0.26f, 0.46f}, look.suit});
    worn.push_back({PrimitiveType::Box, {0.0f, 1.56f, 0.22f}, {0.3f, 0.03f, 0.18f}, look.suit});
  } else if (a == "helmet") {
    worn.push_back({PrimitiveType::Sphere, {0.0f, 1.53f, 0.0f}, {0.48f, 0.36f, 0.48f}, look.trim});
    worn.push_back({PrimitiveType::Cylinder, {0.0f, 1.5f, 0.0f}, {0.52f, 0.03f, 0.52f}, look.trim});
    worn.push_back({PrimitiveType::Sphere, {0.0f, 1.62f, 0.21f}, {0.09f, 0.09f, 0.05f}, {1.0f, 0.95f, 0.6f, 1.0f}});
  } else if (a == "backpack") {
    worn.push_back({PrimitiveType::Box, {0.0f, 1.0f, -0.2f}, {0.34f, 0.4f, 0.16f}, look.trim});
  } else if (a == "visor") {
    worn.push_back({PrimitiveType::Box, {0.0f, 1.46f, 0.2f}, {0.36f, 0.08f, 0.06f}, look.trim});
  } else if (a == "horns") {
    worn.push_back({PrimitiveType::Cone, {-0.15f, 1.66f, 0.0f}, {0.08f, 0.2f, 0.08f}, look.trim, {0, 0, 20}});
    worn.push_back({PrimitiveType::Cone, {0.15f, 1.66f, 0.0f}, {0.08f, 0.2f, 0.08f}, look.trim, {0, 0, -20}});
  } else if (a == "cape") {
    worn.push_back({PrimitiveType::Box, {0.0f, 0.86f, -0.19f}, {0.44f, 0.72f, 0.03f}, look.trim, {-10, 0, 0}});
    worn.push_back({PrimitiveType::Cylinder, {0.0f, 1.19f, -0.02f}, {0.3f, 0.05f, 0.26f}, look.trim});
  } else if (a == "halo") {
    worn.push_back({PrimitiveType::Cylinder, {0.0f, 1.78f, 0.0f}, {0.32f, 0.015f, 0.32f}, look.trim});
  } else if (a == "crown") {
    const eng::Color gold = look.trim;
    worn.push_back({PrimitiveType::Cylinder, {0.0f, 1.66f, 0.0f}, {0.3f, 0.08f, 0.3f}, gold});
    for (int i = 0; i < 5; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / 5.0f;
      worn.push_back({PrimitiveType::Cone, {0.12f * std::sin(t), 1.75f, 0.12f * std::cos(t)}, {0.06f, 0.12f, 0.06f}, gold});
    }
  }
  if (!worn.empty()) detail::AddBakedShapes(*acc, "Worn", worn);
  mods->accessories.emplace_back(acc);

  // The gun: held in front at chest height, two muzzles side by side.
  Node* gun = root.CreateChild("Gun");
  gun->SetLocalPosition({0.0f, 0.95f, 0.3f});
  const eng::Color metal{0.25f, 0.25f, 0.28f, 1.0f};
  const eng::Color stripe = look.trim;
  detail::AddBakedShapes(*gun, "Barrel",
                         {{PrimitiveType::Box, eng::Vec3(0.0f), {0.34f, 0.13f, 0.36f}, metal},
                          {PrimitiveType::Box, {0.0f, -0.1f, -0.08f}, {0.08f, 0.16f, 0.08f}, metal, {-15, 0, 0}},
                          {PrimitiveType::Cylinder, {-0.12f, 0.0f, 0.24f}, {0.08f, 0.22f, 0.08f}, metal, {90, 0, 0}},
                          {PrimitiveType::Cylinder, {0.12f, 0.0f, 0.24f}, {0.08f, 0.22f, 0.08f}, metal, {90, 0, 0}},
                          {PrimitiveType::Box, {0.0f, 0.075f, 0.0f}, {0.2f, 0.03f, 0.3f}, stripe}});
  auto* weapon = root.AddComponent<Weapon>();
  weapon->weaponObjs.emplace_back(gun);
  for (int i = 0; i < 2; ++i) {
    Node* p = gun->CreateChild("FirePoint" + std::to_string(i));
    p->SetLocalPosition({i == 0 ? -0.12f : 0.12f, 0.0f, 0.25f});
    Node* flash = p->CreateChild("Muzzle");
    flash->SetLocalEulerAngles(eng::Vec3(0.0f));
    // A faint glow at the muzzle, shown and hidden with the gun.
    auto* ps = AddBurst(*flash, {1.0f, 0.9f, 0.5f, 1.0f}, 3, 2.0f, 0.08f, 0.08f);
    ps->looping = true;
    ps->rateOverTime = 12.0f;
    ps->bursts.clear();
    weapon->firePoints.emplace_back(p);
  }
  weapon->bulletPrefab = eng::Resources::Load<Bullet>(kBulletTemplate);
  weapon->bulletSize = 0.22f;
  mods->weapon = weapon;

  // The start marker: a ring of sparks at the feet while the home screen shows.
  Node* hole = root.CreateChild("Hole");
  hole->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* marker = AddBurst(*hole, look.suit, 0, 0.6f, 0.12f, 0.8f);
  marker->playOnAwake = false;
  marker->looping = true;
  marker->rateOverTime = 25.0f;
  marker->bursts.clear();
  mods->hole = marker;
}

// Must run before anything loads these names or builds a hero. The buff and debuff effects differ
// only in name and colour, and the hit effect is a smaller, slower burst of 10.
void RegisterRunnerTemplates() {
  eng::Resources::Register(kHitEffectTemplate, [](Node& r) {
    BuildEffect(r, kHitEffectTemplate, {1.0f, 0.75f, 0.3f, 1.0f}, 10, 3.0f, 0.1f);
  });
  eng::Resources::Register(kBuffEffectTemplate, [](Node& r) {
    BuildEffect(r, kBuffEffectTemplate, {0.3f, 0.75f, 1.0f, 1.0f}, 30, 4.0f, 0.15f);
  });
  eng::Resources::Register(kDebuffEffectTemplate, [](Node& r) {
    BuildEffect(r, kDebuffEffectTemplate, {1.0f, 0.3f, 0.3f, 1.0f}, 30, 4.0f, 0.15f);
  });
  eng::Resources::Register(kBulletTemplate, &BuildBullet);
  eng::Resources::Register(kKeyModelTemplate, &BuildKey);
}

}  // namespace content
