// LevelManager: the player's place in the campaign. Keeps the stored level
// index (which picks the level template; after the last template it goes on
// at index 4) and the displayed level (which only grows), spawns the current
// template and hands its board to the grid, rebuilds it on an advance or a
// retry, and runs the four schedules of an advance: the skybox change, the
// first arena hint, the higher-level dinosaur offer and the extra buy level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  // Store key of the level index, and the caption's prefix (trailing blank included).
  static constexpr const char* LevelKey = "Level ";
  // Store key of the displayed level.
  static constexpr const char* LevelTextStringKey = "LevelTextString";
  // Store key of the completed passes through the templates.
  static constexpr const char* LevelLoopCountKey = "LevelLoopCount";
  // Pool of the coin pickups, emptied at every level change.
  static constexpr const char* MoneyString = "Money";
  // The template's board child.
  static constexpr const char* floorName = "floor";
  // Resource path prefix of the level templates.
  static constexpr const char* BLevelPathName = "BLevel/BLevel";
  // Store keys of the extra buy level schedule.
  static constexpr const char* AddBuyLevelTimesName = "AddBuyLevelTimes";
  static constexpr const char* AddBuyLevelLeftCountName = "AddBuyLevelLeftCount";
  // Store key of the level index whose advance readies the dinosaur offer.
  static constexpr const char* NextAdRewardLevelName = "nextAdRewardLevel";
  // The arena's first-visit flag, read by the arena hint.
  static constexpr const char* FirstArenaKey = "FirstArena";

  static constexpr int kLevelTemplateCount = 53;     // templates "BLevel/BLevel1" .. 53
  static constexpr int kLoopRestartIndex = 4;        // the index that follows the last template
  static constexpr int kAddBuyLevelInterval = 9;     // advances, base gap of the extra buy level
  static constexpr int kAddBuyLevelGrowth = 5;       // advances added to the gap per grant
  static constexpr int kDefaultAddBuyLevelLeft = 9;  // advances, before the first extra buy level
  static constexpr int kDefaultNextAdRewardLevel = 3;  // level index
  static constexpr int kAdRewardLevelStep = 5;       // level indexes between two offers
  static constexpr int kSkyBoxChangeCount = 5;       // advances per skybox change
  static constexpr double kOldLevelLifeSeconds = 2.0;  // seconds of game time the hidden old template lingers

  int AddBuyLevelLeftCount = kDefaultAddBuyLevelLeft;  // advances left until the next extra buy level
  int AddBuyLevelInterval = kAddBuyLevelInterval;      // base gap of the extra buy level schedule
  int AddBuyLevelTimes = 0;                            // extra buy levels granted so far
  int loopCount = kLevelTemplateCount;                 // number of templates; an index this high wraps
  eng::Handle<eng::Node> insLevel;                     // the spawned template of the current level
  std::shared_ptr<eng::Material> currentSkyBox;        // the skybox the scene started with; a change avoids it
  std::vector<std::shared_ptr<eng::Material>> allSkyBoxes;  // the skyboxes to choose from (scene)
  int skyBoxChangeCount = kSkyBoxChangeCount;          // period of the skybox schedule
  std::string levelName;                               // resource path of the current template
  int nextAdRewardLevel = kDefaultNextAdRewardLevel;   // level index whose advance readies the offer
  bool isHigherLevelRewardReady = false;               // the dinosaur offer is due (cleared as it opens)

  // Registers the manager and reads the stored schedules.
  void Awake() override;
  // Remembers the scene's starting skybox.
  void Start() override;

  // The stored level index, 0 to 52 (made 0 on first read; a broken value is repaired to 0).
  int Level();
  // Stores a level index; past the last template it goes on at index 4 and counts a loop.
  void SetLevel(int value);
  // The displayed level number, from 1; a pure read of the store.
  static int TextShowLevelCount();
  // The HUD's level caption, or none.
  eng::Text* LevelText() const;

  // Start-up: spawns the stored level's template and shows the caption.
  void Init();
  // Spawns the current index's template and hands its board to the grid.
  void InitLevel();
  // Tears the level down and builds the next one (`_re`: the same one again).
  void OnLevelChange(bool _re);
  // Advances one level and runs the four schedules.
  void NextLevel();
  // Rebuilds the same level; no schedule runs.
  void RestartLevel();
  // A win's advance, stored with the win's payment (in one spend and grant)
  // before the screens that follow the win: the level index, the displayed
  // level and the schedules as the advance leaves them, so a kill on those
  // screens relaunches after the win, not before it with its coins. Until
  // NextLevel builds the next level the game still plays on the level won:
  // Level and TextShowLevelCount read it, AddLevelText shows the stored
  // number and NextLevel counts nothing again. Once per win.
  void StoreAdvance();
  // A stored advance waits for NextLevel.
  bool advanceStored() const { return advance_.has_value(); }
  // Displayed level + 1, shown in the caption.
  void AddLevelText();
  // Counts the displayed level up in the store and returns the new value.
  int AddTextData();
  // Switches to a random skybox other than the starting one (none to pick: unchanged).
  void ChangeSkyBox();

  const char* TypeName() const override { return "LevelManager"; }

 private:
  void ShowCaption(int displayedLevel);
  // Tears the level down and builds the one the stored index names.
  void Rebuild();
  // The offer and extra buy level schedules of leaving level index `left`; true when the offer is readied.
  bool CountSchedules(int left);

  // The level won and its displayed number while its advance is stored ahead of the build.
  struct StoredAdvance {
    int level = 0;
    int shown = 1;
    bool offerReadied = false;
  };
  std::optional<StoredAdvance> advance_;
};
