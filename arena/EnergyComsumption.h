// Vorn::EnergyComsumption: the arena's energy widget. For now only the count
// the start button checks and the spending of one energy for a match; the
// stored energy, its count-down and the flying icon come later.
#pragma once

#include <functional>

#include "foundation/MonoSingleton.h"
#include "foundation/ToolsManager.h"

namespace Vorn {

class EnergyComsumption : public MonoSingleton<EnergyComsumption> {
 public:
  static constexpr float kFlySeconds = 0.8f;  // seconds of game time the spent energy's icon flies

  // Energy left for matches.
  int energyNumber = 2;

  // Spends one energy, then runs the continuation once its icon has flown.
  void OnClickMatchingBtn(std::function<void()> action) {
    if (energyNumber > 0) --energyNumber;
    if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(kFlySeconds, std::move(action));
    else if (action) action();
  }

  const char* TypeName() const override { return "Vorn.EnergyComsumption"; }
};

}  // namespace Vorn
