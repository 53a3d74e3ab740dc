// Monkey: a seeded random player. Each action feeds the engine's pointer or
// keys and steps the frames it takes (through the step function it is given):
// taps on visible controls and on random points, drags on the board, swipes
// on the road, long presses, quick double taps, keys and typed text, or a
// rest. Every input goes to the trail so a failure can be replayed.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/World.h"
#include "tests/monkey/InputTrail.h"
#include "tests/monkey/ScreenReader.h"

class Monkey {
 public:
  // Runs one frame (the caller checks the game after each).
  using StepFn = std::function<void()>;

  Monkey(eng::World& world, uint64_t seed, StepFn step)
      : world_(world), screen_(world), rng_(seed), step_(std::move(step)) {}

  // One random action of any kind, then a short random rest.
  void Act();
  // One action of a player looking for the way on: a visible control not tried
  // yet since the search began (all again once each was tried), a free point
  // or a rest; no keys and no drags.
  void ActPurposefully();

  // The last inputs fed.
  const InputTrail& trail() const { return trail_; }
  // Names of the controls tapped so far.
  const std::set<std::string>& tapped() const { return tapped_; }

 private:
  void TapControl();
  void TapUntriedControl();
  void TapRandomPoint();
  void TapAt(glm::vec2 p, const std::string& what);
  void SameFrameTap();
  void DoubleTap();
  void LongPress();
  void BoardDrag();
  void RoadSwipe();
  void RandomDrag();
  void Keys();
  void Rest(double minSeconds, double maxSeconds);
  // Moves a held pointer from a to b over `frames` frames.
  void Slide(glm::vec2 a, glm::vec2 b, int frames);
  void Frames(int n);
  void Note(const std::string& what);
  glm::vec2 RandomPoint();
  int Int(int lo, int hi);
  double Real(double lo, double hi);
  bool Chance(double p);

  eng::World& world_;
  ScreenReader screen_;
  std::mt19937_64 rng_;
  StepFn step_;
  InputTrail trail_;
  std::set<std::string> tapped_;
  std::set<std::string> tried_;  // controls tapped since the search for the way on began
  long frame_ = 0;
};
