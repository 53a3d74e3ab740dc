#include "merge/LevelInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/DataSystem.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"

// Slot index is row * 5 + column: slot 7 is row 1, column 2, at (-2, 0, 0).
std::vector<eng::Vec3> LevelInfo::DefaultPositions() {
  std::vector<eng::Vec3> out;
  const float zs[] = {-2.5f, -1.25f, 0.0f, 1.25f, 2.5f};
  for (int row = 0; row < 3; ++row)
    for (float z : zs) out.push_back({-2.0f * static_cast<float>(row), 0.0f, z});
  return out;
}

eng::Node* LevelInfo::enemyParent() const {
  eng::Node* floor = node()->Find("floor");
  return floor ? floor->Find("Enemy") : nullptr;
}

void LevelInfo::Start() {
  std::optional<std::vector<int>> lineUp = DataSystem::LoadLevelInfoByXml(LevelID);
  hasLineUp = lineUp.has_value();
  // A failed load also becomes an empty list here; `hasLineUp` is what still tells it from a
  // line-up with no entries.
  enemieyLevelList = lineUp ? std::move(*lineUp) : std::vector<int>{};
  AddMonster();
}

void LevelInfo::AddMonster() {
  if (!hasLineUp) return;
  eng::Node* holder = enemyParent();
  if (!holder) {
    eng::Log::Warning(eng::Str(node()->name(), " has no enemy holder: its line-up is not placed"));
    return;
  }
  while (holder->childCount() > 0) world().DestroyImmediate(holder->child(holder->childCount() - 1));

  // Without a controller the limit is 0, so every filled slot gets the level 0 template.
  const int maxLevel = DinosaurCtr::instance() ? DinosaurCtr::instance()->MaxDinosaurLevel : 0;
  const size_t slots = std::min(PosList.size(), static_cast<size_t>(kMaxSlots));
  if (enemieyLevelList.size() > slots)
    eng::Log::Warning(eng::Str("line-up of level element ", LevelID, " has ", enemieyLevelList.size(),
                               " entries for ", slots, " slots: the rest are left out"));
  for (size_t i = 0; i < enemieyLevelList.size() && i < slots; ++i) {
    int level = enemieyLevelList[i];
    // Tested before the clamp, which only bounds from above. A skipped entry still uses up its
    // slot, so later units keep their places.
    if (level < 0) continue;
    // With a highest level of 20, an entry of 25 loads "Dinosaur20".
    level = std::min(level, maxLevel);
    const std::string path = "Dinosaur" + std::to_string(level);
    eng::Node* unit = world().Instantiate(path, holder);
    if (!unit) {
      eng::Log::Warning(eng::Str("no template ", path, ": slot ", i, " of level element ", LevelID, " stays empty"));
      continue;
    }
    Dinosaur* d = unit->GetComponent<Dinosaur>();
    unit->SetLocalPosition(PosList[i] + eng::Vec3(0.0f, d ? d->idleHeight : 0.0f, 0.0f));
    unit->SetLocalEulerAngles({0.0f, kEnemyYaw, 0.0f});
    if (d) d->ChangeSelfToEnemy();
  }
}
