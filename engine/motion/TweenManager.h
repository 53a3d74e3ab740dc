// TweenManager: the world's tweens and sequences (a World service).
//
// Runs every tween once per frame in the tween phase (step 5 of the frame, see
// Engine.h), in creation order. Timing, frame-exact:
//   - each frame a tween adds the frame's step to its elapsed time (float):
//     game time (0 while the time scale is 0, so it waits), or real time for
//     independent tweens; it finishes on the frame where elapsed >= duration,
//     and its last value is exactly the end value;
//   - a tween made during an update (or outside the frame) first advances in
//     that frame's tween phase; one made inside the tween phase (a completion
//     that starts the next tween) first advances in the next frame's;
//   - a zero-length tween completes in the next tween update, never inside
//     the call that made it, and also while the time scale is 0; its loops
//     are ignored;
//   - a tween whose guarded object or target is destroyed ends at its next
//     update without running its callbacks (an object destroyed with
//     World::Destroy is still there, and still tweened, until its frame ends);
//   - tweens of inactive objects keep running.
// Capacity: counts of live tweens and sequences the manager is sized for
// (default 200 and 50). Going past one raises it, with a warning; no tween is
// ever dropped. Depends on World, TweenCore, Log, Random.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/motion/TweenCore.h"
#include "engine/scene/World.h"

namespace eng {

class TweenManager : public Service {
 public:
  // Registers the per-frame run in the world's tween phase.
  explicit TweenManager(World& world);
  // Ends every tween without its callbacks; handles read them as ended.
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the world (made on first use).
  static TweenManager& Of(World& world) { return world.GetService<TweenManager>(); }

  // Sizes the manager for this many live tweens and sequences.
  void SetCapacity(int tweens, int sequences);
  // The counts the manager is sized for now (raised when exceeded).
  int tweenCapacity() const { return tweenCapacity_; }
  int sequenceCapacity() const { return sequenceCapacity_; }
  // Live tweens (those inside sequences included) and live sequences.
  int tweenCount() const { return liveTweens_; }
  int sequenceCount() const { return liveSequences_; }

  // Kills the tweens and sequences whose target is `target`, or one of its
  // components when it is an object; returns how many.
  int Kill(Life* target, bool complete = false);
  // Kills the tweens and sequences with this id; returns how many.
  int KillById(std::string_view id, bool complete = false);
  int KillById(int id, bool complete = false);
  // Kills every tween and sequence; returns how many.
  int KillAll(bool complete = false);

  // ---- internal, used by the handles and shortcuts ----
  // A new tween of `value` over `duration` seconds writing to `guard`'s object.
  detail::TweenCore* Create(std::unique_ptr<detail::TweenValue> value, float duration, Life* guard);
  detail::TweenCore* CreateSequence();
  // Ends a tween (see Tween::Kill); false when it had ended already.
  bool KillCore(detail::TweenCore* c, bool complete);
  // Reads start values now (the From form needs them at once).
  void Begin(detail::TweenCore* c);
  // Random numbers of shakes; kept apart from the game's shared generator.
  Rng& rng() { return rng_; }

 private:
  void Update();
  void Advance(detail::TweenCore* c, float dt);
  void ApplyAt(detail::TweenCore* c, int loop, float elapsed);
  void Finish(detail::TweenCore* c);
  void LayOut(detail::TweenCore* seq);
  void SequenceGoto(detail::TweenCore* seq, float p, bool forward);
  void Rewind(detail::TweenCore* seq);
  void NestedGoto(detail::TweenCore* c, float local, bool atEnd);
  bool Alive(const detail::TweenCore* c) const;
  void MarkDead(detail::TweenCore* c);
  void Free(detail::TweenCore* c);
  void Track(detail::TweenCore* c);
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  World& world_;
  int systemId_ = 0;
  std::vector<detail::TweenCore*> active_;   // top-level, creation order
  std::vector<detail::TweenCore*> pending_;  // made during the update
  bool updating_ = false;
  int tweenCapacity_ = 200;
  int sequenceCapacity_ = 50;
  int liveTweens_ = 0;
  int liveSequences_ = 0;
  Rng rng_{20240601u};
};

}  // namespace eng
