// PVPPanel: the arena battle's display. For now only the opponent's texts that
// the arena's finish event reports, and its hiding, which the arena result
// panels ask for.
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
  bool isShow = false;  // the display is shown

  // The opponent's name and the rival country text.
  std::pair<std::string, std::string> GetEnemyData() const { return {enemyName, rivalCountry}; }
  // Hides the display over `timer` seconds.
  void Hide(float timer) {
    (void)timer;
    isShow = false;
  }

  const char* TypeName() const override { return "PVPPanel"; }
};
