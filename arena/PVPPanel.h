// PVPPanel: the arena battle's display. For now only the opponent's texts that
// the arena's finish event reports.
#pragma once

#include <string>
#include <utility>

#include "foundation/MonoSingleton.h"

class PVPPanel : public MonoSingleton<PVPPanel> {
 public:
  // The opponent's name as shown.
  std::string enemyName;
  // The text reported as the opponent's country.
  std::string rivalCountry;

  // The opponent's name and the rival country text.
  std::pair<std::string, std::string> GetEnemyData() const { return {enemyName, rivalCountry}; }

  const char* TypeName() const override { return "PVPPanel"; }
};
