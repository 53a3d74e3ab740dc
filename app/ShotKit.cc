/*
 * Parses the options, builds a world with a held clock, boots it and then works on it through the
 * manager singletons. The calls go in that order: CellPoint and LookAtBoard dereference the
 * managers directly, so they need a booted scene with its level, grids and camera in place.
 * LookAtBoard moves the same camera that CellPoint projects through, so cell points taken before
 * it no longer match the picture.
 */
#include "app/ShotKit.h"

#include <cstdio>
#include <vector>

#include "app/Boot.h"
#include "content/Scenes.h"
#include "content/TemplateData.h"
#include "foundation/LevelManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ToolsManager.h"
#include "merge/GridManager.h"

namespace app::shot {

std::optional<Options> ParseAfter(int argc, char** argv, int skip) {
  // The program name stays in front, as in a normal argument list. With skip 2, {prog, a, b, --x}
  // becomes {prog, --x}.
  std::vector<char*> rest{argv[0]};
  for (int i = 1 + skip; i < argc; ++i) rest.push_back(argv[i]);
  Options o = ParseOptions(static_cast<int>(rest.size()), rest.data());
  if (!o.error.empty()) {
    std::fprintf(stderr, "%s\n%s", o.error.c_str(), Usage());
    return std::nullopt;
  }
  return o;
}

std::unique_ptr<eng::World> MakeWorld(const Options& o) {
  auto options = eng::World::Options::At(eng::ResolveDataFolder(o.dataDir));
  auto sys = eng::MakeSystemClock();
  // A still clock: the picture must not depend on how long the software renderer takes.
  options.clock = std::make_unique<eng::ManualClock>(sys->UtcNow(), sys->UtcOffsetSeconds());
  // Zero counts as no seed, so asking for 0 also gives 7.
  options.seed = o.seed ? o.seed : 7;
  auto world = std::make_unique<eng::World>(std::move(options));
  world->SetScreenSize(o.width, o.height);
  return world;
}

bool BootToGame(eng::World& world) {
  BootGame(world);
  if (!world.RunUntil([&] { return world.activeScene() == content::kGameSceneIndex; }, 15.0)) {
    std::fprintf(stderr, "the game scene did not come\n");
    return false;
  }
  return true;
}

eng::Vec2 CellPoint(int i) {
  const eng::Vec3 p = GridManager::instance()->allGrids[static_cast<size_t>(i)]->node()->position();
  const eng::Vec3 s = ToolsManager::Instance()->currentCam->WorldToScreenPoint(p);
  return {s.x, s.y};
}

void LookAtBoard() {
  auto* layout = LevelManager::instance()->insLevel->GetComponent<content::LevelLayoutData>();
  eng::Camera* cam = ToolsManager::Instance()->currentCam.get();
  const auto& bc = layout->boardCamera;
  cam->node()->SetPosition({bc.position.x, bc.position.y, bc.position.z});
  cam->node()->LookAt({bc.lookAt.x, bc.lookAt.y, bc.lookAt.z});
  cam->fieldOfView = bc.fov;
}

bool TapNode(eng::World& world, const std::string& name) {
  eng::Node* n = world.FindNode(name);
  auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return false;
  const eng::Vec2 p = rt->screenRect().center();
  world.input().FeedPointerDown(p);
  // A step between press and release lets the UI see them as two separate moments.
  world.Step();
  world.input().FeedPointerUp(p);
  world.Step();
  return true;
}

}  // namespace app::shot
