// Monkey: a seeded random player. Each action feeds the engine's pointer or
// keys and steps the frames it takes (through the step function it is given):
// taps on visible controls and on random points, drags on the board, swipes
// on the road, long presses, quick double taps, a control tapped over and
// over, keys and typed text, or a rest. Every input goes to the trail so a
// failure can be replayed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "testkit/Touch.h"
#include "tests/monkey/InputTrail.h"
#include "tests/monkey/ScreenReader.h"

class Monkey {
 public:
  // Runs one frame (the caller checks the game after each).
  using StepFn = std::function<void()>;

  // `trailLength`: inputs kept for the failure message.
  Monkey(eng::World& world, uint64_t seed, StepFn step, size_t trailLength = InputTrail::kCapacity)
      : world_(world), finger_(world), screen_(world), rng_(seed), step_(std::move(step)), trail_(trailLength) {}

  // One random action of any kind, then a short random rest.
  void Act();
  // One action of a player looking for the way on: a visible control or the
  // game world outside the UI, not tried yet since the search began (all again
  // once each was tried), a merge on the board, or a rest; no keys.
  void ActPurposefully();

  // The last inputs fed.
  const InputTrail& trail() const { return trail_; }
  // Notes something the game did between the inputs (a phase change, say).
  void NoteGame(const std::string& what) { Note("(game) " + what); }
  // Names of the controls tapped so far.
  const std::set<std::string>& tapped() const { return tapped_; }

 private:
  // Taps a random visible control (a random point when there is none).
  void TapControl();
  // Taps a visible control, or the game world outside the UI, not tried since the search began.
  void TapUntriedControl();
  // A random point where no UI catches the pointer; false when 20 draws found none.
  bool FindFreePoint(glm::vec2* out);
  // Taps a random point of the screen.
  void TapRandomPoint();
  // Presses for 1 to 6 frames and lets go at p; notes it as `what`.
  void TapAt(glm::vec2 p, const std::string& what);
  // Presses and lets go within one frame.
  void SameFrameTap();
  // Two quick taps on a control (or a point).
  void DoubleTap();
  // Taps one visible control several times in quick succession.
  void Spam();
  // Holds the pointer still for half a second to four seconds.
  void LongPress();
  // Drags a board unit onto an equal one (a merge), or does a random board drag when none is equal.
  void MergeDrag();
  // Drags a unit on the board onto a cell, the trash can or anywhere.
  void BoardDrag();
  // A mostly sideways swipe, as a runner steers.
  void RoadSwipe();
  // A drag between two random points.
  void RandomDrag();
  // A key held for some frames, or typed text.
  void Keys();
  // Lets the game run for a random time.
  void Rest(double minSeconds, double maxSeconds);
  // Moves a held pointer from a to b over `frames` frames.
  void Slide(glm::vec2 a, glm::vec2 b, int frames);
  // Runs n frames through the step function.
  void Frames(int n);
  // Feeds what the finger has queued, one event a frame, each frame through the step function.
  void Feed();
  // Adds an input to the trail.
  void Note(const std::string& what);
  // A uniform point of the screen.
  glm::vec2 RandomPoint();
  // Uniform draws from the monkey's own generator.
  int Int(int lo, int hi);
  double Real(double lo, double hi);
  bool Chance(double p);

  eng::World& world_;            // the game played
  testkit::Touch finger_;        // the pointer, fed one event a frame
  ScreenReader screen_;          // what the monkey sees
  std::mt19937_64 rng_;          // the seed's own generator (the game keeps its own)
  StepFn step_;                  // runs and checks one frame
  InputTrail trail_;             // the last inputs
  std::set<std::string> tapped_; // every control tapped
  // Controls tapped since the search for the way on began, by screen (the names of its controls).
  std::map<std::string, std::set<std::string>> triedOn_;
  long frame_ = 0;               // frames run so far
};
