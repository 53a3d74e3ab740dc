// GameSettings: the global game phase that every part of the game reads (and
// announces on every assignment), and the settings menu, which pauses the
// whole game while it is open. Also the two pointer tests against the UI
// used by the start panel and the trash can.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/Singleton.h"

class GameSettings : public Singleton<GameSettings> {
 public:
  // The game phase.
  enum Process {
    StartBefore = 0,  // home screen, waiting for the start tap
    Running = 1,      // runner act
    Merge = 2,        // merge act on the board
    Battle = 3,       // battle
    Die = 4,          // the hero died in the runner
  };

  // The current phase (in memory only; StartBefore at every launch).
  static Process GameProcess() { return _GameProcess; }
  // Sets the phase and announces it, also when it does not change (true: the new phase is StartBefore).
  static void SetGameProcess(Process p);
  // Raised on every phase assignment, with true exactly for StartBefore.
  static inline eng::Event<bool> OnGameSettingChanged;

  eng::Handle<eng::Button> openButton;   // opens the settings menu (scene)
  eng::Handle<eng::Button> closeButton;  // closes it (scene)
  eng::Handle<eng::Node> settingObj;     // the settings panel (scene)
  bool isPause = false;                  // the menu is open and the game paused
  eng::Handle<eng::Node> blackBg;        // the dark backdrop, this object's first child

  // Registers, binds the buttons, starts in StartBefore, switches multi-touch off, follows the home screen.
  void Awake() override;
  // Stops following the home screen.
  void OnDestroy() override;

  // Opens the settings menu and pauses the game; closes it when it is open.
  void ShowMenu();
  // Closes the settings menu and resumes the game.
  void HideMenu();

  // True when a UI element is under the screen point.
  static bool IsPointerOverGameObject(glm::vec2 mousePoint);
  // True when `obj` itself (not a child of it) is one of the UI elements under the screen point.
  static bool IsPointerContainGameObject(glm::vec2 mousePoint, const eng::Node* obj);

  const char* TypeName() const override { return "GameSettings"; }

 private:
  static inline Process _GameProcess = StartBefore;
};
