// MonsterMap: the monster collection book. For now only the board's report of
// a newly obtained kind, which it remembers; the book itself comes later.
#pragma once

#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "merge/Dinosaur.h"

class MonsterMap : public MonoSingleton<MonsterMap> {
 public:
  std::vector<std::pair<int, bool>> reported;  // level and kind (true: flying) of each report, in order

  // Records a newly obtained kind.
  void AddMonsterMap(Dinosaur* dinosaur) {
    if (dinosaur) reported.emplace_back(dinosaur->level, dinosaur->isFireDragon);
  }

  const char* TypeName() const override { return "MonsterMap"; }
};
