// Scheduler: timed work owned by an object: calls after seconds of game or
// real time, calls after N frame ends, calls of a component's method by name,
// and routines. Work whose owner is destroyed ends without running.
// A call asked for with 0 seconds runs in the next timer phase, never inside
// the call that asked for it. Timed work that falls due in the same frame (after
// a stall) runs in the order its waits ended, ties in the order asked.
// Cancelling work from inside its own call (a repeating named call, a routine)
// ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {

class World;

class Scheduler {
 public:
  using Id = uint64_t;
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();

  // Runs fn after `seconds` of game time (real time when `realTime`).
  Id After(Life* owner, double seconds, std::function<void()> fn, bool realTime = false);
  // Runs fn at the end of the frame, after `frames` frame ends (1: this frame's end).
  Id AfterFrames(Life* owner, int frames, std::function<void()> fn);
  // Calls the component's method by name after `seconds` of game time;
  // with repeatRate > 0 it repeats every repeatRate seconds.
  Id Invoke(Component* c, const std::string& method, double seconds, double repeatRate = 0.0);
  // Cancels pending named calls of the component (all names when empty).
  void CancelInvoke(Component* c, const std::string& method = "");
  bool IsInvoking(Component* c, const std::string& method) const;
  // Starts a routine; it first runs in the next routine phase.
  Id StartRoutine(Life* owner, Routine routine);
  void StopRoutine(Id id);
  void StopAllRoutines(Life* owner);
  // Cancels a timed call or routine by id.
  void Cancel(Id id);
  bool IsPending(Id id) const;
  size_t PendingCount() const;

  // Frame phases, driven by World.
  void RunTimers();      // step 4
  void RunEndOfFrame();  // step 7

 private:
  struct Item {
    Id id = 0;
    Life* owner = nullptr;
    enum class Kind { Call, FrameCall, Invoke, Routine } kind = Kind::Call;
    bool realTime = false;
    double due = 0.0;         // game or real seconds
    int64_t dueFrame = 0;     // frame count for frame calls and frame waits
    double repeat = 0.0;
    std::function<void()> fn;
    std::string method;
    Component* comp = nullptr;
    std::vector<Routine> stack;  // the routine, then the children it awaits
    Wait wait;
    uint64_t seq = 0;         // creation order; items made in this phase wait
  };
  Id Add(Item item);
  bool OwnerAlive(const Item& it) const { return it.owner && it.owner->alive; }
  bool Due(const Item& it, bool endOfFrame) const;
  // Resumes a routine until it waits for something not yet due; false when done.
  bool Step(Item& it);
  void ArmWait(Item& it);
  void Compact();
  // Seconds since the item's timed wait ended; 0 for untimed waits.
  double Overdue(const Item& it) const;
  // True when the cancel reaches the work running now (moved out of the list).
  template <class Pred>
  void CancelRunning(Pred pred) {
    if (current_ && current_->id && pred(*current_)) current_->id = 0;
  }

  World& world_;
  std::vector<Item> items_;
  Id nextId_ = 0;
  uint64_t seq_ = 0;
  bool running_ = false;
  Item* current_ = nullptr;  // the work running now, out of the list
};

}  // namespace eng
