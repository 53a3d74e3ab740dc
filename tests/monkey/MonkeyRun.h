// MonkeyRun: one seeded monkey session on the real game, from a fresh data
// folder (a third of the seeds from a richer save, a third from one in reach
// of the arena): boots, runs to the game scene, lets the monkey play for the
// given game time and checks the game as it goes. After every merge phase (as
// the battle starts, right after its save): coins, keys, energy and the stored
// roster against the board; every second and at the end: coins, keys, energy;
// after every frame: no line at error level; and no soft-lock: when the phase
// has not moved for a minute the monkey turns purposeful (each visible control
// and the game world in turn, merges on the board, rests) and must see it move
// within 120 s. The first failure stops the run and is reported with the seed
// and the last inputs.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/scene/Harness.h"

class MonkeyRun {
 public:
  // Seconds the phase may stand still before the monkey looks for the way on.
  static constexpr double kIdleSeconds = 60.0;
  // Seconds it then has to find a control that moves the phase.
  static constexpr double kFindWaySeconds = 120.0;

  MonkeyRun(uint64_t seed, double gameSeconds);
  ~MonkeyRun();

  // Plays the session; returns the first failure (seed and last inputs included), or "".
  std::string Play();
  // The seed and the last inputs, for a crash's last words.
  std::string CrashReport() const;
  // A summary for the log: frames, game time, wall time, merge phases, levels, controls tapped.
  std::string Summary() const;

 private:
  // Thrown to end the run at its first failure.
  struct Stop {};
  // Runs one frame and checks what must hold after every frame.
  void StepAndCheck();
  // Records the first failure with the seed, the screen and the last inputs; ends the run.
  void Fail(const std::string& what);
  // Fails on a line at error level since the run began.
  void CheckErrorLog();
  // The checks after a merge phase: counters and the stored roster.
  void CheckMergePhaseEnd();
  // Follows the phase, the arena and the battle; runs the merge phase checks as it closes.
  void NoteProgress();
  // The phase, the arena, the pause and the battle's flags, in one line.
  std::string StateLine() const;
  // The error lines of the run's log file.
  std::string ErrorLines() const;
  // Scripts the seed's videos into the SDK stand-in.
  void ScriptVideos(eng::World& w);
  // Seeds the store with the seed's starting save.
  void SeedSave(eng::World& w);

  uint64_t seed_;                           // the seed played
  double gameSeconds_;                      // game time to play
  std::unique_ptr<eng::Harness> harness_;   // the game and its data folder
  std::string failure_;                     // the first failure, or ""
  long frames_ = 0;                         // frames run
  long lastProgress_ = 0;                   // the frame the game's state last moved
  long stopAt_ = -1;                        // a frame to stop at and describe (DINO_MONKEY_STOP_AT)
  int errorsAtStart_ = 0;                   // error lines written before the run
  int mergePhases_ = 0;                     // merge phases checked
  int phaseChanges_ = 0;                    // phase assignments seen
  int arenaVisits_ = 0;                     // times the arena was entered
  int highestLevel_ = 0;                    // highest displayed level
  double wallSeconds_ = 0.0;                // wall time of the run
  // The state seen after the last frame: merge phase, battle, decided, arena.
  bool wasSelecting_ = false, wasFighting_ = false, wasOver_ = false, wasArena_ = false;
  // Phase assignments announced so far, and those already taken into account.
  int phaseEvents_ = 0, seenPhaseEvents_ = 0;
  std::set<std::string> tapped_;            // the controls the monkey tapped
  std::string lastRoster_;                  // the stored roster at the last merge phase check
  class Monkey* monkey_ = nullptr;          // the monkey playing, while it plays
};
