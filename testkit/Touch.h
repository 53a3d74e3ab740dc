// Touch: the player's finger. Queues pointer gestures (tap, drag, pause) and
// feeds one input event per frame to the world, the way a person's finger
// would; also answers whether a control can be seen and reached on screen
// (a raycast at its middle hits it or a child of it first).
#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace testkit {

class Touch {
 public:
  explicit Touch(eng::World& world) : world_(world) {}

  // True while a queued gesture still has frames to feed.
  bool busy() const { return !ops_.empty(); }
  // Feeds the next queued input event (if any) before the frame runs.
  void FeedNext();
  // Drops every queued event; a finger that is down is lifted where it is.
  void Cancel();

  // Queues a press and release at the point, then `restFrames` idle frames.
  void Tap(glm::vec2 p, int restFrames = 8);
  // Queues a press at `from`, a move to `to` over `frames` frames, a release there, then a rest.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 6, int restFrames = 30);
  // Queues a press at `from`, `frames` moves of `step` each, `holdFrames` frames
  // with the finger still down where it stopped (a swipe dying away), and the release there.
  void Swipe(glm::vec2 from, glm::vec2 step, int frames, int holdFrames);
  // Queues `frames` idle frames (a finger that is down rests where it is).
  void Wait(int frames);

  // The pieces of a gesture, for a test that looks between its frames or steers
  // as it goes; each queues one event a frame. A press at the point:
  void Press(glm::vec2 p);
  // `frames` moves, each `step` on from where the last queued event left the finger.
  void MoveBy(glm::vec2 step, int frames = 1);
  // Moves to the point over `frames` frames, in even steps.
  void MoveTo(glm::vec2 p, int frames = 1);
  // A release where the last queued event left the finger, or at the point.
  void Release();
  void Release(glm::vec2 p);
  // Where the last queued event leaves the finger.
  glm::vec2 at() const { return tail_; }

  // Feeds the next queued event (if any) and runs one frame.
  void Step();
  // Feeds what is queued, one event a frame, stepping the world until nothing is left.
  void Run();

  // Screen point of the middle of a UI object (its rect transform), or {-1,-1}.
  static glm::vec2 CenterOf(const eng::Node* n);
  // True when the object is active and a raycast at its middle reaches it (or a child) first.
  bool Reachable(const eng::Node* n) const;
  // A button that is shown, reachable and interactable.
  bool Pressable(const eng::Button* b) const;
  // Queues a tap on a pressable button; false (and nothing queued) when it is not.
  bool TapButton(const eng::Button* b, int restFrames = 8);

 private:
  // What one frame of a gesture feeds.
  enum class Op { None, Down, Move, Up };
  // One frame of a gesture: the event and where.
  struct Event {
    Op op = Op::None;
    glm::vec2 p{0.0f};
  };
  // The world fed.
  eng::World& world_;
  // The frames of the queued gestures, first first.
  std::deque<Event> ops_;
  // Queues one frame's event; the finger is then at its point.
  void Push(Op op, glm::vec2 p);

  bool down_ = false;     // the finger is on the screen
  glm::vec2 last_{0.0f};  // where it last was
  glm::vec2 tail_{0.0f};  // where the queued events leave it
};

}  // namespace testkit
