// PVPPanel: the arena battle's display. For now only the opponent's texts that
// the arena's finish event reports, and the fade that the wheel's arena form
// hides and brings back.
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
  int shownState = 1;  // 1: the display is shown, 0: hidden

  // The opponent's name and the rival country text.
  std::pair<std::string, std::string> GetEnemyData() const { return {enemyName, rivalCountry}; }
  // 0 hides the display; 1 shows it again (and then opens the arena win panel).
  void HideOrShow(int state) { shownState = state; }

  const char* TypeName() const override { return "PVPPanel"; }
};
