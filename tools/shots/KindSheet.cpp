// kind_sheet: the contact sheet of the dinosaur kinds, for
// docs/screenshots/dinosaur-kinds.png. It boots the game, puts the game's
// own objects away and stands a copy of every unit template in rows, one
// family a row and its levels left to right (ground: raptors, horned,
// plated, rex, sail-backs; flying: pterosaurs, wyverns, dragons), at their
// true sizes, so a reader sees at once whether two kinds look alike and how
// a kind grows. The wings beat as in a fight's idle.
//
// With "heroes" first it stands every hero model in two rows instead.
//
//   kind_sheet [heroes] [game options: --size WxH --screenshot OUT.png --after S --seconds S]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ShotKit.h"
#include "content/ContentPaths.h"
#include "content/DinosaurKinds.h"
#include "content/RunnerTemplates.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/scene/Camera.h"
#include "engine/Engine.h"
#include "runner/PlayerMods.h"

namespace {

struct Row {
  bool fly;
  int first, last;  // levels
};
// The families of dinosaurs.json (tools/gen_dinosaurs.py).
const Row kRows[] = {{false, 0, 3},  {false, 4, 7},  {false, 8, 11}, {false, 12, 15},
                     {false, 16, 19}, {true, 0, 4},  {true, 5, 9},   {true, 10, 14}};
constexpr float kColumnGap = 3.4f;  // world units between levels
constexpr float kRowGap = 4.2f;     // between families

int HeroSheet(eng::World& world, eng::Node& sheet, const app::Options& o) {
  const int count = content::HeroModelCount(), perRow = (count + 1) / 2;
  const float gap = 0.9f;
  content::detail::AddShape(sheet, "Ground", eng::PrimitiveType::Box, {0.5f * gap * (perRow - 1), -0.05f, -1.0f},
                            {gap * perRow + 2.0f, 0.1f, 5.0f}, {0.62f, 0.8f, 0.5f, 1.0f});
  for (int id = 0; id < count; ++id) {
    eng::Node* m = sheet.CreateChild("Mod" + std::to_string(id));
    content::BuildHeroModel(id, *m);
    m->SetLocalPosition({gap * static_cast<float>(id % perRow), 0.0f, -2.5f * static_cast<float>(id / perRow)});
    m->SetLocalEulerAngles({0.0f, 200.0f, 0.0f});  // facing the viewer, turned a little
    if (auto* mods = m->GetComponent<PlayerMods>()) mods->Show();
  }
  eng::Node* eye = sheet.CreateChild("SheetCamera");
  auto* cam = eye->AddComponent<eng::Camera>();
  cam->orthographic = true;
  const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
  cam->orthographicSize = std::max(2.4f, 0.5f * (gap * perRow + 0.4f) / aspect);
  cam->clearFlags = eng::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = {0.78f, 0.9f, 0.98f, 1.0f};
  cam->depth = 100.0f;
  const eng::Vec3 centre{0.5f * gap * (perRow - 1), 0.8f, -1.0f};
  eye->SetLocalPosition(centre + eng::Vec3(0.0f, 14.0f, -20.0f));
  eye->LookAt(centre);
  return app::RunWindow(world, o);
}

}  // namespace

int main(int argc, char** argv) {
  const bool heroes = argc > 1 && std::string(argv[1]) == "heroes";
  auto parsed = app::shot::ParseAfter(argc, argv, heroes ? 1 : 0);
  if (!parsed) return 2;
  app::Options o = *parsed;
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  world.prefs().SetInt("FirstTip", 1);
  if (!app::shot::BootToGame(world)) return 1;
  world.Step();

  const auto catalog = content::LoadDinosaurCatalog(content::ContentDir(), nullptr);
  if (!catalog) {
    std::fprintf(stderr, "dinosaurs.json cannot be read\n");
    return 1;
  }
  // Nothing of the game shows: only the sheet's own camera and models.
  for (auto& root : world.roots()) root->SetActive(false);

  eng::Node* sheet = world.CreateNode("KindSheet");
  if (heroes) return HeroSheet(world, *sheet, o);
  const float width = 4.0f * kColumnGap, depth = 7.0f * kRowGap;
  content::detail::AddShape(*sheet, "Ground", eng::PrimitiveType::Box, {width / 2.0f, -0.05f, -depth / 2.0f},
                            {width + 4.0f, 0.1f, depth + 5.0f}, {0.62f, 0.8f, 0.5f, 1.0f});
  int row = 0;
  for (const Row& r : kRows) {
    for (int level = r.first; level <= r.last; ++level) {
      const content::DinosaurKind* kind = catalog->Find(r.fly, level);
      if (!kind) continue;
      eng::Node* unit = world.Instantiate(kind->resource, sheet);
      if (!unit) continue;
      // Four-level rows are centred under the five-level ones.
      const float column = static_cast<float>(level - r.first) + (r.last - r.first == 3 ? 0.5f : 0.0f);
      unit->SetLocalPosition({column * kColumnGap, kind->idleHeight, -static_cast<float>(row) * kRowGap});
      unit->SetLocalEulerAngles({0.0f, 130.0f, 0.0f});  // facing right, turned a little to the viewer
      if (eng::Node* bar = unit->Find(content::kLifeBarHolderName)) bar->SetActive(false);
    }
    ++row;
  }
  eng::Node* eye = sheet->CreateChild("SheetCamera");
  auto* cam = eye->AddComponent<eng::Camera>();
  cam->orthographic = true;
  const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
  cam->orthographicSize = std::max(0.5f * (depth * 0.66f + 3.0f), 0.5f * (width + 3.0f) / aspect);
  cam->clearFlags = eng::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = {0.78f, 0.9f, 0.98f, 1.0f};
  cam->depth = 100.0f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 200.0f;
  const eng::Vec3 centre{width / 2.0f, 0.6f, -depth / 2.0f};
  eye->SetLocalPosition(centre + eng::Vec3(0.0f, 30.0f, -36.0f));
  eye->LookAt(centre);
  return app::RunWindow(world, o);
}
