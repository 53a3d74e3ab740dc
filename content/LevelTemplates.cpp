/*
 * Ties each level name to a builder that turns the level's JSON into a node tree when the template
 * is built. The builder loads the level by index, logs its problems, then hangs the cells, the
 * enemy holder and the grid-line picture under one floor node. Positions stay floor-local, so the
 * floor's position and yaw carry the whole board.
 */
#include "content/LevelTemplates.h"

#include <string>

#include "content/ContentPaths.h"
#include "content/LevelData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "merge/BattleGrid.h"

namespace content {

namespace {

constexpr int kCellLayer = 10;  // the board cells' physics layer (the drag ray's mask)

eng::Vec3 ToEng(const Vec3& v) { return {v.x, v.y, v.z}; }

void BuildLevel(int index, eng::Node& root) {
  std::vector<ContentProblem> problems;
  std::optional<LevelData> level = LoadLevelByIndex(ContentDir(), index, &problems);
  // Problems don't stop the build: parsing gives no level only when the text isn't a JSON object.
  // In that case root stays without children.
  for (const ContentProblem& p : problems) eng::Log::Warning(ToString(p));
  if (!level) {
    eng::Log::Error(eng::Str("level file of index ", index, " cannot be read"));
    return;
  }
  const FloorData& fd = level->floor;
  eng::Node* floor = root.CreateChild(fd.name);
  floor->SetLocalPosition(ToEng(fd.position));
  floor->SetLocalEulerAngles({0.0f, fd.yaw, 0.0f});

  eng::Node* cells = floor->CreateChild("Grids");
  for (const FloorCell& c : fd.cells) {
    eng::Node* cell = cells->CreateChild(c.name);
    cell->SetLocalPosition(ToEng(c.localPosition));
    cell->SetLayer(kCellLayer);
    if (!c.tag.empty()) cell->SetTag(c.tag);
    cell->AddComponent<BattleGrid>();
  }

  eng::Node* enemy = floor->CreateChild(fd.enemyName);
  enemy->SetLocalPosition(ToEng(fd.enemyLocalPosition));

  eng::Node* line = floor->CreateChild(fd.gridLineName.empty() ? "GridLine" : fd.gridLineName);
  eng::Node* picture = line->CreateChild(fd.gridLine.name.empty() ? "GridLinePicture" : fd.gridLine.name);
  picture->SetLocalPosition(ToEng(fd.gridLine.center));
  auto* sprite = picture->AddComponent<eng::SpriteRenderer>();
  sprite->sprite = fd.gridLine.name;
  sprite->color = {fd.gridLine.color[0], fd.gridLine.color[1], fd.gridLine.color[2], fd.gridLine.color[3]};
  // Columns run along x and rows along z: 5 columns of 1.2 give a width of 6.
  sprite->size = {fd.gridLine.cellSizeX * static_cast<float>(fd.gridLine.columns),
                  fd.gridLine.cellSizeZ * static_cast<float>(fd.gridLine.rows)};
}

}  // namespace

void RegisterLevelTemplates() {
  // Names count from one, so i = 6 registers "BLevel/BLevel7". The lambda copies i because it can
  // run after the loop ends.
  for (int i = 0; i < kLevelCount; ++i)
    eng::Resources::Register("BLevel/BLevel" + std::to_string(i + 1), [i](eng::Node& root) { BuildLevel(i, root); });
}

}  // namespace content
