// ScriptedPlayer: a player for tests and benchmarks that goes through the
// campaign the way a person would, only through the engine's pointer input.
// It reads the scene to decide where to touch (as a person looks at the
// screen) and never calls a game handler.
//
// What it does, each in its phase: on the home screen it spins the lucky
// wheel when the spin is free, buys a gun upgrade when it has coins to spare
// and taps to start; on the road it steers (RoadPilot); on the board it merges
// equal pairs, buys while it can afford to, takes what waits in the stash and
// taps the fight button; then it collects the result (now and then through a
// rewarded video), opens the lucky boxes, answers the dinosaur offer and the
// new-dinosaur panel, and retries or revives after a death or a lost battle.
//
// Use:
//   eng::Harness h([](eng::World& w) { content::Boot(w); });
//   h.world().RunUntil(...game scene...);      // or let Step() run the loading
//   testkit::ScriptedPlayer p(h.world(), seed);
//   auto r = p.PlayLevel(600.0);               // r.won, r.tries, r.softLock ...
// or call p.Step() frame by frame (exactly one World::Step each) and stop at
// any frame. The player holds a reference to the world: after a relaunch make
// a new player on the new world.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/scene/World.h"
#include "testkit/RoadPilot.h"
#include "testkit/Touch.h"

namespace testkit {

// What one level's play came to.
struct LevelResult {
  bool won = false;          // the level was cleared (the displayed level went up)
  bool softLock = false;     // nothing changed the phase for too long (see ScriptedPlayer::kSoftLockSeconds)
  bool timedOut = false;     // the game-time budget ran out first
  int tries = 0;             // runs started from the start panel on this level
  int deaths = 0;            // runs that ended on an obstacle
  int battlesLost = 0;       // battles lost
  double gameSeconds = 0.0;  // game time spent
  std::string stuckAt;       // the phase seen when it soft-locked or timed out
};

// Totals over every frame the player ran.
struct PlayerStats {
  int levelsCleared = 0;
  int runs = 0;
  int deaths = 0;
  int battlesWon = 0;
  int battlesLost = 0;
  int merges = 0;             // drags onto an equal unit
  int purchases = 0;          // coin purchases tapped on the board
  int upgrades = 0;           // gun upgrades tapped on the start panel
  int videos = 0;             // video buttons tapped
  int eggs = 0;               // lucky-box eggs tapped
  int spins = 0;              // free wheel spins tapped
  double longestStill = 0.0;  // longest game time without a phase change
};

class ScriptedPlayer {
 public:
  // Game seconds without a phase change after which the game counts as soft-locked.
  static constexpr double kSoftLockSeconds = 120.0;

  // A player on the world; the seed picks when it takes a video.
  ScriptedPlayer(eng::World& world, uint32_t seed);

  // Share of the offers (result, revival, offer panels) it takes through a video; 0 never.
  double videoChance = 0.25;
  // Once a run of the level has failed it takes every video offered (the
  // doubled rewards), as a player stuck on a level would.
  bool videosWhenStuck = true;
  // Whether it buys gun upgrades on the start panel.
  bool buyUpgrades = true;
  // Whether it spins the wheel when the spin is free.
  bool spinWheel = true;
  // Whether it visits the skin shop now and then and unlocks a skin (with
  // coins when it has them, else through a video). Off by default.
  bool shopUnlocks = false;

  // Runs after each frame the player steps (a screen check, a probe); may be empty.
  std::function<void()> afterFrame;

  // Decides, feeds this frame's input and runs exactly one frame.
  void Step();
  // Plays until the displayed level goes up, the game soft-locks, `maxTries`
  // runs of this level have failed, or maxGameSeconds of game time pass.
  LevelResult PlayLevel(double maxGameSeconds, int maxTries = 1 << 20);

  // True once the phase stood still for kSoftLockSeconds of game time.
  bool softLocked() const { return softLocked_; }
  // A short description of what the player sees (phase and open panels).
  std::string PhaseKey() const { return PhaseKeyOf(world_); }
  // The same for any world.
  static std::string PhaseKeyOf(eng::World& world);
  // Totals so far.
  const PlayerStats& stats() const { return stats_; }
  // The road steering (where it aims).
  const RoadPilot& pilot() const { return pilot_; }
  // Runs started on the level being played (reset as a level is cleared).
  int triesThisLevel() const { return tries_; }
  // Real seconds the player itself took (looking, deciding, the road pilot), outside the game's frames.
  double ownSeconds() const { return ownSeconds_; }

 private:
  // Picks the next gesture when the finger is free.
  void Decide();
  // Answers the panel that is open (new dinosaur, eggs, offer, wheel, result, death); false when none is.
  bool DecidePanels();
  // The home screen: the wheel now and then, gun upgrades, the start tap.
  bool DecideHome();
  // The merge act: merges, the stash, purchases, then the fight button.
  bool DecideBoard();
  // Queues a drag of the unit on one cell onto another.
  void DragCell(int from, int to);
  // Screen point of a world point through the current camera.
  glm::vec2 ScreenOf(glm::vec3 p) const;
  // A point of the home screen that no control covers.
  bool FreePoint(glm::vec2& out) const;
  // Tracks phase changes, runs, deaths, results and the soft-lock clock.
  void Watch();
  // True with probability p (the seeded generator).
  bool Chance(double p);
  double VideoChanceNow() const;  // videoChance, or every video once the level has failed

  // The world played on.
  eng::World& world_;
  // Decides when a video is taken.
  std::mt19937 rng_;
  // The finger for taps and drags.
  Touch touch_;
  // The finger on the road.
  RoadPilot pilot_;
  // Totals so far.
  PlayerStats stats_;
  // Runs started on the level being played.
  int tries_ = 0;
  // Runs the last cleared level took.
  int lastLevelTries_ = 0;
  // The result panel's win and loss counts last frame (-1: not seen yet).
  int lastWins_ = -1;
  int lastLosses_ = -1;
  // The displayed level last seen (-1: not seen yet).
  int shownLevel_ = -1;
  // PhaseKey last frame.
  std::string lastKey_;
  // Game time of the last phase change.
  double stillSince_ = 0.0;
  // The phase stood still for kSoftLockSeconds.
  bool softLocked_ = false;
  // The game phase last frame (-1: not seen yet).
  int lastProcess_ = -1;
  // Frames to wait before the next decision.
  int idle_ = 0;
  // Merges and purchases this merge phase.
  int boardActs_ = 0;
  // Wheel looks and upgrades this home visit (4: the start tap is done).
  int homeActs_ = 0;
  // A video choice was made for the open panel, and what it was.
  bool panelVideoChosen_ = false;
  bool panelVideo_ = false;
  // The key refill was taken on this lucky-box screen.
  bool eggsVideoUsed_ = false;
  // Game time the wheel was last opened (-1: never).
  double wheelLook_ = -1.0;
  // Game time the shop was last opened (-1: never), and whether this visit tried its unlock.
  double shopLook_ = -1.0;
  bool shopTried_ = false;
  // Real seconds spent in Step outside World::Step.
  double ownSeconds_ = 0.0;
};

}  // namespace testkit
