// Tween: a handle to one running tween (or sequence) of the tween library.
//
// Settings chain on the handle made by a tween:: shortcut and take effect when
// the tween starts (its first tween update after the delay), so set them in
// the call that makes it. The handle reads as inactive once the tween has
// completed or been killed, and every call on an inactive handle does
// nothing: keeping a handle is always safe, even after its world is gone.
// Depends on TweenCore.
#pragma once

#include <functional>
#include <string_view>

#include "engine/motion/TweenCore.h"

namespace eng {

class Node;
class Component;

class Tween {
 public:
  // An empty handle (reads as inactive), or one to a tween record.
  Tween() = default;
  explicit Tween(detail::TweenCore* core);
  // Handles copy freely; each copy reads the same tween.
  Tween(const Tween& o);
  Tween(Tween&& o) noexcept;
  Tween& operator=(const Tween& o);
  Tween& operator=(Tween&& o) noexcept;
  ~Tween();

  // True until the tween completes or is killed.
  bool IsActive() const { return core() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  // True while active and not paused.
  bool IsPlaying() const;

  // Curve of the run (default: kDefaultEase; punch and shake ignore it).
  Tween& SetEase(Ease ease);
  // Seconds (of the tween's clock) before it starts.
  Tween& SetDelay(float seconds);
  // Number of runs (-1: endless) and how they repeat.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Id for tween::KillById; a tween has at most one text and one number id.
  Tween& SetId(std::string_view id);
  Tween& SetId(int id);
  // Object for tween::Kill(target); the tween also ends, silently, when it is destroyed.
  Tween& SetTarget(Node* target);
  Tween& SetTarget(Component* target);
  Tween& SetTarget(Life* target);
  // The end value given is a change from the start value.
  Tween& SetRelative(bool relative = true);
  // The given value becomes the start, applied at once; the current value
  // becomes the end (relative: the start is current + given).
  Tween& From(bool relative = false);
  // The duration given is a speed in units (degrees for rotations) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // Runs on real time, so it also runs while the time scale is 0.
  Tween& SetIndependentUpdate(bool independent = true);
  // Runs once when the tween completes (never when it is killed without completing).
  Tween& OnComplete(std::function<void()> fn);
  // Runs after each frame's new value is applied.
  Tween& OnUpdate(std::function<void()> fn);
  // Stops and resumes the tween's clock.
  Tween& Pause();
  Tween& Play();
  // Ends the tween; with complete it first jumps to its end value and runs
  // its completion.
  void Kill(bool complete = false);
  // Jumps to the end value, runs the completion and ends the tween.
  void Complete() { Kill(true); }

 protected:
  friend class Sequence;
  // The live record, or nullptr once the tween has ended.
  detail::TweenCore* core() const { return life_ && life_->alive ? core_ : nullptr; }
  // The live record when it may still be changed from outside (not nested in a sequence).
  detail::TweenCore* controllable(const char* what) const;

 private:
  Life* life_ = nullptr;
  detail::TweenCore* core_ = nullptr;
};

}  // namespace eng
