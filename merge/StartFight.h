// StartFight: the fight button on the merge board. A tap ends the merge act
// and starts the battle: the roster is saved from the board, both living
// counts are set (an empty side ends the battle at once) and the units act.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "foundation/Singleton.h"

class StartFight : public Singleton<StartFight> {
 public:
  static constexpr const char* StartBattleEvent = "start_battle";

  eng::Handle<eng::Node> button;  // the fight button (scene); shown when the merge act opens

  // Hides the button until the merge act opens.
  void Start() override;
  // The fight button's click: starts the battle.
  void OnClick();
  // Sends "start_battle" (the argument is not used).
  void SetThinkingData(bool isfirst);
  const char* TypeName() const override { return "StartFight"; }
};
