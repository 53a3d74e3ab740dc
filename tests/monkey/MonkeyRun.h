// MonkeyRun: one seeded monkey session on the real game, from a fresh data
// folder (a third of the seeds from a richer save, a third from one in reach
// of the arena): boots, runs to the game scene, lets the monkey play for the given
// game time and checks the game as it goes. Checks after every merge phase
// (as the battle starts) and at the end: coins, keys, energy, the stored
// roster against the board; after every frame: no line at error level; and
// no soft-lock: when the phase has not moved for a minute the monkey turns
// purposeful (visible controls, free points, rests) and must see it move
// within 120 s. The first failure stops the run and is reported with the
// seed and the last inputs.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Harness.h"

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
  struct Stop {};
  void StepAndCheck();
  void Fail(const std::string& what);
  void CheckErrorLog();
  void CheckMergePhaseEnd();
  void NoteProgress();
  std::string ErrorLines() const;
  void ScriptVideos(eng::World& w);
  void SeedSave(eng::World& w);

  uint64_t seed_;
  double gameSeconds_;
  std::unique_ptr<eng::Harness> harness_;
  std::string failure_;
  long frames_ = 0;
  long lastProgress_ = 0;
  int errorsAtStart_ = 0;
  int mergePhases_ = 0;
  int phaseChanges_ = 0;
  int arenaVisits_ = 0;
  int highestLevel_ = 0;
  double wallSeconds_ = 0.0;
  bool wasSelecting_ = false, wasFighting_ = false, wasOver_ = false, wasArena_ = false;
  int phaseEvents_ = 0, seenPhaseEvents_ = 0;
  std::set<std::string> tapped_;
  class Monkey* monkey_ = nullptr;
};
