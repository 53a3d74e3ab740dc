// TweenCore: the record of one tween or sequence, shared by its handles, the
// tween manager and the sequence that may own it. Internal to the tween
// library: game code uses Tween, Sequence and the tween:: shortcuts.
// Depends on Ease and Handle (Life).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/Ease.h"
#include "engine/core/Handle.h"

namespace eng {

class TweenManager;

// How a tween with several loops repeats: from the start again, back and
// forth, or from the start again each time shifted by one whole change.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// The animated value of a tween: reads where it starts, writes the value.
struct TweenValue {
  virtual ~TweenValue() = default;
  // Reads the start value and works out the end (relative: start + the given value).
  virtual void Begin(bool relative) = 0;
  // From form: the given value (current + given when relative) becomes the
  // start and is applied at once; the current value becomes the end.
  virtual void MakeFrom(bool relative) = 0;
  // Writes the value at time fraction t and eased fraction e of a run;
  // `loopShift` whole changes are added (incremental loops).
  virtual void Apply(float t, float e, int loopShift) = 0;
  // Distance from start to end, for speed-based durations (units, or degrees).
  virtual float Distance() const = 0;
};

struct TweenCore;

// One entry of a sequence, placed on its timeline when the sequence starts.
struct SequenceItem {
  enum class Kind { Tween, Callback, Interval } kind = Kind::Tween;
  enum class Place { Append, Join, Insert, Prepend } place = Place::Append;
  float time = 0.0f;           // seconds: insert time, or the interval's length
  TweenCore* tween = nullptr;  // owned by the sequence
  std::function<void()> fn;
  // Laid out when the sequence starts:
  float at = 0.0f;      // seconds from the sequence start
  float length = 0.0f;  // seconds: delay + duration x loops
  bool fired = false;   // callback ran in this loop
};

struct TweenCore {
  TweenManager* manager = nullptr;
  Life* life = nullptr;               // liveness read by handles; dies when the tween ends
  Life* guard = nullptr;              // object the setter writes to; its death ends the tween
  Life* target = nullptr;             // kill-by-target key; its death ends the tween too
  Life* owner = nullptr;              // the object of a component target: killing its tweens reaches this one
  std::unique_ptr<TweenValue> value;  // null for sequences
  bool isSequence = false;
  std::vector<SequenceItem> items;  // sequences only
  TweenCore* parent = nullptr;      // the sequence that owns this tween

  // Settings.
  float duration = 0.0f;  // seconds per loop (units per second when speed-based, until start)
  float delay = 0.0f;     // seconds before the start
  int loops = 1;          // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false;
  bool speedBased = false;
  bool independent = false;  // real time, runs at time scale 0
  bool paused = false;
  bool fromApplied = false;
  std::string textId;
  bool hasTextId = false;
  int numberId = 0;
  bool hasNumberId = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Run state.
  bool begun = false;         // start values read (sequences: laid out)
  bool dead = false;          // completed or killed
  bool finishing = false;     // running its completion
  float delayElapsed = 0.0f;  // seconds of the delay passed
  float elapsed = 0.0f;       // seconds into the current loop
  int completedLoops = 0;
  int appliedLoop = -1;  // sequences: the loop last applied
  // Inside a sequence:
  float nestedLocal = -1.0f;  // seconds from its place, last applied
  bool nestedDone = false;
};

}  // namespace detail
}  // namespace eng
