#include "content/scene/RunnerScene.h"

#include <string>

#include "content/ContentPaths.h"
#include "content/DinosaurKinds.h"
#include "content/RunnerTemplates.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/render/Particles.h"
#include "engine/motion/SplineFollower.h"
#include "runner/DisplayModel.h"
#include "runner/PlayerMods.h"
#include "runner/Rider.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/WeaponController.h"

namespace content {

namespace {

using detail::ToEng;
using eng::Node;

eng::ParticleSystem* AddPuff(Node& parent, const std::string& name, const eng::Color& color) {
  Node* n = parent.CreateChild(name);
  n->SetLocalPosition({0.0f, 0.8f, 0.0f});
  n->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* ps = n->AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.4f;
  ps->startLifetime = 0.7f;
  ps->startSpeed = 3.0f;
  ps->startSize = 0.18f;
  ps->startColor = color;
  ps->rateOverTime = 0.0f;
  ps->coneAngle = 70.0f;
  ps->bursts.push_back({0.0f, 40});
  ps->look = eng::ParticleLook::Glint;
  ps->gravity = 4.0f;
  ps->endSize = 0.3f;
  return ps;
}

// One mount per ground dinosaur level, in level order: the dinosaur's display
// model with the seats its record gives.
void BuildMounts(eng::World& world, Node& holder, PlayerControl::RunnerPlayerMove& hero) {
  std::optional<DinosaurCatalog> catalog = LoadDinosaurCatalog(ContentDir(), nullptr);
  if (!catalog) {
    eng::Log::Error("the dinosaur kinds cannot be read: the hero has no mounts");
    return;
  }
  // Levels run from 0 to maxDinosaurLevel inclusive. A level whose template gives no node is
  // skipped, so a mount's place among the children need not equal its level; Rider::level holds
  // the real one.
  for (int level = 0; level <= catalog->maxDinosaurLevel; ++level) {
    Node* mount = world.Instantiate("Dinosaur" + std::to_string(level), &holder);
    if (!mount) continue;
    mount->SetName("Mount" + std::to_string(level));
    runner::MakeDisplayModel(mount);
    mount->SetLocalPosition(eng::Vec3(0.0f));
    mount->SetLocalEulerAngles(eng::Vec3(0.0f));
    const auto* data = mount->GetComponent<DinosaurKindData>();
    const MountData m = data ? data->kind.mount : MountData{};
    // The mount's scale multiplies the kind's own: a localScale of 2 with a mount scale of 0.5
    // gives 1. Without a mount record the instantiated scale stays.
    if (data && m.present) mount->SetLocalScale(ToEng(data->kind.localScale) * m.scale);
    auto* r = mount->AddComponent<Rider>();
    r->level = level;
    // Seats are in the mount's own space, so they follow its scale.
    Node* seat = mount->CreateChild("RidePoint");
    seat->SetLocalPosition(ToEng(m.ridePoint));
    Node* skinSeat = mount->CreateChild("SkinRidePoint");
    skinSeat->SetLocalPosition(ToEng(m.skinRidePoint));
    r->ridePoint = seat;
    r->skinRidePoint = skinSeat;
    r->anim = mount->GetComponent<eng::Animator>();
    mount->SetActive(false);
  }
  (void)hero;
}

}  // namespace

void BuildRunnerObjects(eng::World& world) {
  world.SetLayerName(kHeroLayer, "Player");
  world.SetLayerName(kObstacleLayer, "Obstacle");

  Node* run = world.CreateNode("RunControl");
  auto* follower = run->AddComponent<eng::SplineFollower>();
  follower->orientation = eng::SplineFollower::Orientation::FollowSpline;
  run->AddComponent<TestCurvy>();

  Node* player = run->CreateChild("Player");
  player->SetLayer(kHeroLayer);
  auto* box = player->AddComponent<eng::BoxCollider>();
  // A height of 1.6 centred at 0.8 spans 0 to 1.6, so the box stands on the player's origin.
  box->SetSize({0.6f, 1.6f, 0.6f});
  box->SetCenter({0.0f, 0.8f, 0.0f});
  box->SetTrigger(true);
  player->CreateChild("Render");

  Node* models = player->CreateChild("Models");
  auto* hero = player->AddComponent<PlayerControl::RunnerPlayerMove>();
  hero->widthLimit = kLaneHalfWidth;
  for (int id = 0; id < HeroModelCount(); ++id) {
    Node* m = models->CreateChild("Mod" + std::to_string(id));
    BuildHeroModel(id, *m);
    // BuildHeroModel has to leave a PlayerMods on the node, as it is fetched right after the call.
    hero->allMods.emplace_back(m->GetComponent<PlayerMods>());
    m->SetActive(false);
  }
  // front() needs a non-empty list, so HeroModelCount() must be at least 1; model 0 becomes the
  // default.
  hero->defaultMod = hero->allMods.front();

  auto* gun = player->AddComponent<WeaponController>();
  hero->weaponController = gun;
  hero->changeModEffect = AddPuff(*player, "ChangeModEffect", {1.0f, 1.0f, 0.6f, 1.0f});
  hero->upgradeEffect = AddPuff(*player, "UpgradeEffect", {0.4f, 1.0f, 0.5f, 1.0f});

  Node* riders = player->CreateChild("Rider");
  hero->Rider = riders;
  BuildMounts(world, *riders, *hero);

  Node* endCam = world.CreateNode("EndCamPoint");
  hero->endCamPoint = endCam;

  // The main camera rides with the run control, behind and above the hero.
  if (Node* cam = world.FindNode("Main Camera")) {
    // The pose below is local to the run control and not to the player, so a change in the
    // player's own local position does not shift the camera.
    cam->SetParent(run, false);
    cam->SetLocalPosition({0.0f, kRunCamHeight, -kRunCamBack});
    cam->SetLocalEulerAngles({kRunCamPitch, 0.0f, 0.0f});
  }
}

}  // namespace content
