/*
 * Builds the runner act's prefabs from primitive shapes and particle systems: bullet, key, three
 * burst effects and the hero models. The effects, bullet and key are registered by name, while a
 * hero is built directly onto a given node by its model id. Loads chain the templates together: a
 * hero loads the bullet, and the bullet loads the hit effect, so registration has to come before
 * the first hero is built. Hero colours come from the skin catalogue, with a built-in table as the
 * fallback.
 */
#include "content/RunnerTemplates.h"

#include <iterator>
#include <optional>
#include <string>

#include "content/TemplateParts.h"
#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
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
  // A bare pointer that owns nothing. Looks are copied by value, so it must point at a literal or
  // static string.
  const char* accessory;  // "cap" | "helmet" | "crown" | "horns" | "halo" | "backpack" | "visor" | "cape" | "none"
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
  // Loaded on the first call and kept, so later changes to the catalogue don't show until a
  // restart.
  static const std::optional<content::SkinCatalog> catalog = content::LoadSkinCatalog();
  // Ids beyond the table wrap round: with 9 looks, id 11 takes entry 2, the backpack.
  const HeroLook fallback = kLooks[static_cast<size_t>(id) % std::size(kLooks)];
  if (!catalog) return fallback;
  for (const content::SkinEntry& e : catalog->skins) {
    if (e.model != id) continue;
    auto color = [](const std::array<float, 4>& c) { return eng::Color{c[0], c[1], c[2], c[3]}; };
    // The first entry with this model wins. Both colours come from the catalogue, but the
    // accessory stays the table's unless the entry's extra is one of the four names below: model 4
    // with some other extra still wears horns.
    HeroLook look{color(e.body), color(e.accent), fallback.accessory};
    // Static because the look keeps a c_str() into these strings after the function returns.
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

// Puts one hero together on `root`, with PlayerMods holding the links to its animator, accessory,
// weapon and marker. Shapes stand on y = 0 and face +z, so the brim, visor and gun have positive z
// while the pack and cape have negative z.
void BuildHeroModel(int id, Node& root) {
  const HeroLook look = LookOf(id);
  const eng::Color skin{0.96f, 0.8f, 0.66f, 1.0f};
  root.SetName("Mod" + std::to_string(id));
  root.AddComponent<eng::Animator>()->SetController(HeroController());

  AddShape(root, "Legs", PrimitiveType::Box, {0.0f, 0.35f, 0.0f}, {0.34f, 0.7f, 0.22f}, look.trim);
  AddShape(root, "Body", PrimitiveType::Capsule, {0.0f, 0.95f, 0.0f}, {0.46f, 0.5f, 0.32f}, look.suit);
  AddShape(root, "Head", PrimitiveType::Sphere, {0.0f, 1.45f, 0.0f}, {0.34f, 0.34f, 0.34f}, skin);

  auto* mods = root.AddComponent<PlayerMods>();
  mods->id = id;
  // Found by lookup on the root, so the Animator has to be added before this line.
  mods->anim = root.GetComponent<eng::Animator>();

  // Created for every look, including "none", so the accessories list has an entry even when the
  // node holds no shapes.
  Node* acc = root.CreateChild("Accessory");
  // Copied into a string so that the comparisons below test the text and not the pointers.
  const std::string a = look.accessory;
  if (a == "cap") {
    AddShape(*acc, "Cap", PrimitiveType::Cylinder, {0.0f, 1.62f, 0.0f}, {0.36f, 0.06f, 0.36f}, look.suit);
    AddShape(*acc, "Brim", PrimitiveType::Box, {0.0f, 1.58f, 0.2f}, {0.3f, 0.03f, 0.18f}, look.suit);
  } else if (a == "helmet") {
    AddShape(*acc, "Helmet", PrimitiveType::Sphere, {0.0f, 1.52f, 0.0f}, {0.4f, 0.3f, 0.4f}, look.trim);
  } else if (a == "backpack") {
    AddShape(*acc, "Pack", PrimitiveType::Box, {0.0f, 1.0f, -0.22f}, {0.36f, 0.42f, 0.16f}, look.trim);
  } else if (a == "visor") {
    AddShape(*acc, "Visor", PrimitiveType::Box, {0.0f, 1.47f, 0.15f}, {0.32f, 0.08f, 0.06f}, look.trim);
  } else if (a == "horns") {
    AddShape(*acc, "HornL", PrimitiveType::Cone, {-0.13f, 1.66f, 0.0f}, {0.08f, 0.2f, 0.08f}, look.trim, {0, 0, 20});
    AddShape(*acc, "HornR", PrimitiveType::Cone, {0.13f, 1.66f, 0.0f}, {0.08f, 0.2f, 0.08f}, look.trim, {0, 0, -20});
  } else if (a == "cape") {
    AddShape(*acc, "Cape", PrimitiveType::Box, {0.0f, 0.9f, -0.2f}, {0.44f, 0.8f, 0.03f}, look.trim, {-8, 0, 0});
  } else if (a == "halo") {
    AddShape(*acc, "Halo", PrimitiveType::Cylinder, {0.0f, 1.78f, 0.0f}, {0.32f, 0.015f, 0.32f}, look.trim);
  } else if (a == "crown") {
    AddShape(*acc, "Crown", PrimitiveType::Cylinder, {0.0f, 1.64f, 0.0f}, {0.26f, 0.08f, 0.26f}, look.trim);
  }
  mods->accessories.emplace_back(acc);

  // The gun: held in front at chest height, two muzzles side by side.
  Node* gun = root.CreateChild("Gun");
  gun->SetLocalPosition({0.0f, 0.95f, 0.3f});
  AddShape(*gun, "Barrel", PrimitiveType::Box, eng::Vec3(0.0f), {0.36f, 0.12f, 0.42f}, {0.25f, 0.25f, 0.28f, 1.0f});
  // The component sits on the root, while the gun node is only listed in weaponObjs.
  auto* weapon = root.AddComponent<Weapon>();
  weapon->weaponObjs.emplace_back(gun);
  for (int i = 0; i < 2; ++i) {
    Node* p = gun->CreateChild("FirePoint" + std::to_string(i));
    // The muzzles sit 0.24 apart. At z 0.25 they are just ahead of the barrel, whose front face is
    // at 0.21.
    p->SetLocalPosition({i == 0 ? -0.12f : 0.12f, 0.0f, 0.25f});
    Node* flash = p->CreateChild("Muzzle");
    flash->SetLocalEulerAngles(eng::Vec3(0.0f));
    // A faint glow at the muzzle, shown and hidden with the gun.
    auto* ps = AddBurst(*flash, {1.0f, 0.9f, 0.5f, 1.0f}, 3, 2.0f, 0.08f, 0.08f);
    // Turns the burst into a steady glow: 12 particles a second living 0.08 s leave about one
    // alive at a time. Clearing the bursts drops the initial 3.
    ps->looping = true;
    ps->rateOverTime = 12.0f;
    ps->bursts.clear();
    weapon->firePoints.emplace_back(p);
  }
  // The bullet template must be registered already; building it loads the hit effect in turn.
  weapon->bulletPrefab = eng::Resources::Load<Bullet>(kBulletTemplate);
  weapon->bulletSize = 0.22f;
  mods->weapon = weapon;

  // The start marker: a ring of sparks at the feet while the home screen shows.
  Node* hole = root.CreateChild("Hole");
  hole->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* marker = AddBurst(*hole, look.suit, 0, 0.6f, 0.12f, 0.8f);
  // Doesn't start by itself; it has to be played through PlayerMods::hole. Once running, 25 sparks
  // a second living 0.8 s keep about 20 alive.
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
