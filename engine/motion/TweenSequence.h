// Sequence: a tween made of tweens, callbacks and waits placed on one timeline.
//
// A tween added to a sequence belongs to it: the sequence drives it, reads its
// start value when the timeline first reaches it, and ends it with itself;
// kill, pause and play go to the sequence, and it runs on the sequence's clock
// (its own pause and independent-update flag are not used). The layout is worked out when the
// sequence starts, so added tweens may still be configured until then.
// Callbacks run when the timeline passes them going forward. Endless loops of
// an added tween count as one run; sequence loops of type Incremental restart.
// Depends on TweenHandle.
#pragma once

#include <functional>

#include "engine/motion/TweenHandle.h"

namespace eng {

class Sequence : public Tween {
 public:
  // An empty handle, or one to a sequence record (made by tween::NewSequence).
  Sequence() = default;
  explicit Sequence(detail::TweenCore* core) : Tween(core) {}

  // Adds the tween at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds the tween at the start of the tween appended or inserted last.
  Sequence& Join(const Tween& tween);
  // Adds the tween at `seconds` from the start.
  Sequence& Insert(float seconds, const Tween& tween);
  // Adds a wait of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  // Adds a callback at the end of the timeline.
  Sequence& AppendCallback(std::function<void()> fn);
  // Adds a callback at the start of the timeline.
  Sequence& PrependCallback(std::function<void()> fn);
  // Adds a callback at `seconds` from the start.
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  Sequence& Add(detail::SequenceItem item);
};

}  // namespace eng
