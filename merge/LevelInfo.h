// LevelInfo: on every campaign level template, the level's row in the line-up
// table. When the template starts it places the level's enemy ground
// dinosaurs on up to 15 slots (three rows of five) under the enemy holder
// ("floor", then "Enemy"); the battle takes whatever stands there.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class LevelInfo : public eng::Component {
 public:
  static constexpr int kMaxSlots = 15;  // three rows of five
  static constexpr float kEnemyYaw = 90.0f;  // degrees: enemies face local +x

  int LevelID = 0;                    // index of the level's element in the table
  std::vector<eng::Vec3> PosList = DefaultPositions();  // local position of each slot under the holder
  std::vector<int> enemieyLevelList;  // the line-up read from the table, -1 for an empty slot
  bool hasLineUp = false;             // the table gave a line-up (else the template's own enemies stay)

  // The enemy holder: the child "floor" of this object, then its child "Enemy"; none without them.
  eng::Node* enemyParent() const;
  // Reads the line-up and places it.
  void Start() override;
  // Replaces the enemies under the holder by the line-up.
  void AddMonster();
  // Slots 0-4 in the front row (x 0), 5-9 at x -2, 10-14 at x -4; z from -2.5 to 2.5.
  static std::vector<eng::Vec3> DefaultPositions();
  const char* TypeName() const override { return "LevelInfo"; }
};
