// battle_shot: a picture of a battle in progress, for the README. The game
// in its window, brought to the first level's board with an army on the
// cells and a few more enemies in the line-up; the fight starts, the camera
// looks over the board, and the window writes its PNG a few seconds in.
// Its own program (a .cc file, outside the game program's glob).
//   battle_shot OUT.png [--size WxH]
#include <cstdio>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "content/TemplateData.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/LevelInfo.h"
#include "merge/StartFight.h"
#include "foundation/UI_Manager.h"
#include "runner/LevelUpControl.h"

namespace {

constexpr double kFightSeconds = 4.6;  // seconds into the fight the picture is taken
constexpr float kCloser = 0.35f;       // share of the way from the board camera to its point

void Place(eng::World& world) {
  DinosaurCtr* hub = DinosaurCtr::instance();
  // Every kind counts as seen, so no new-dinosaur panel covers the fight; the home screen
  // gives way as a run's start makes it.
  for (bool isFly : {false, true})
    for (int l = 0; l <= hub->MaxLevelOf(isFly); ++l)
      if (Dinosaur* t = hub->TemplateOf(l, isFly)) t->isCollected = true;
  if (LevelUpControl::isInstanceAlive()) LevelUpControl::instance()->node()->SetActive(false);
  UI_Manager::OnOpenUI.Raise();
  auto& cells = GridManager::instance()->allGrids;
  const char* own[] = {"Dinosaur3", "Dinosaur2", "FlyDinosaur3", "Dinosaur4", "FlyDinosaur2", "Dinosaur2"};
  for (size_t i = 0; i < std::size(own) && i < cells.size(); ++i) {
    const std::string path = own[i];
    const bool fly = path.rfind("FlyDinosaur", 0) == 0;
    DinosaurCtr::instance()->CreateDinosaur(std::stoi(path.substr(fly ? 11 : 8)), cells[i].get(), fly, false);
  }
  eng::Node* holder = GridManager::instance()->floor->child(1);
  while (holder->childCount() > 0) world.DestroyImmediate(holder->child(holder->childCount() - 1));
  const char* enemies[] = {"Dinosaur2", "Dinosaur3", "Dinosaur2", "Dinosaur3", "Dinosaur2", "FlyDinosaur2", "Dinosaur1"};
  const auto slots = LevelInfo::DefaultPositions();
  const int at[] = {0, 1, 2, 3, 4, 7, 12};
  for (size_t i = 0; i < std::size(enemies); ++i) {
    eng::Node* n = world.Instantiate(enemies[i], holder);
    n->SetLocalPosition(slots[static_cast<size_t>(at[i])]);
    n->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    n->GetComponent<Dinosaur>()->ChangeSelfToEnemy();
  }
  // The board camera of the level.
  if (eng::Node* level = LevelManager::instance()->insLevel.get())
    if (auto* layout = level->GetComponent<content::LevelLayoutData>())
      if (eng::Camera* cam = eng::Camera::main(world)) {
        const auto& bc = layout->boardCamera;
        // A little nearer than the board view, so the fighters fill the picture.
        const eng::Vec3 from{bc.position.x, bc.position.y, bc.position.z};
        const eng::Vec3 to{bc.lookAt.x, bc.lookAt.y, bc.lookAt.z};
        cam->node()->SetPosition(from + (to - from) * kCloser);
        cam->node()->LookAt(to);
        cam->fieldOfView = bc.fov;
      }
}

// The game scene is up by then: the loading bar and the wait for the remote
// configuration take at most about 6.5 s.
constexpr double kBoardAt = 10.0;   // seconds after start-up
constexpr double kFightAt = 10.5;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: battle_shot OUT.png [game options]\n");
    return 2;
  }
  app::Options o = app::ParseOptions(argc - 1, argv + 1);
  o.screenshot = argv[1];
  auto options = eng::World::Options::InMemory();
  options.clock = eng::MakeSystemClock();
  options.seed = 7;
  eng::World world(std::move(options));
  world.SetScreenSize(o.width, o.height);
  app::BootGame(world);
  world.Post([&world] {
    Place(world);
    GameSettings::SetGameProcess(GameSettings::Merge);
    DinosaurCtr::instance()->startSelect = true;
  }, kBoardAt);
  world.Post([] { StartFight::instance()->OnClick(); }, kFightAt);
  o.after = kFightAt + kFightSeconds;
  o.seconds = o.after + 0.5;
  return app::shot::RunWindowChecked(world, o);
}
