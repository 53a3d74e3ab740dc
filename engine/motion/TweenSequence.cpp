#include "engine/motion/TweenSequence.h"

#include "engine/core/Log.h"

namespace eng {

using detail::SequenceItem;

Sequence& Sequence::Add(SequenceItem item) {
  detail::TweenCore* seq = core();
  if (!seq) return *this;
  if (seq->begun) {
    Log::Warning("Sequence change ignored: the sequence has started");
    return *this;
  }
  if (item.kind == SequenceItem::Kind::Tween) {
    detail::TweenCore* t = item.tween;
    bool loop = false;  // adding a sequence to itself or to one inside it
    for (detail::TweenCore* p = seq; p; p = p->parent) loop = loop || p == t;
    if (!t || t->parent || t->begun || loop || t->manager != seq->manager) {
      Log::Warning(
          "Tween not added to the sequence: it has ended, started, or belongs to a sequence already");
      return *this;
    }
    if (t->loops < 0) Log::Warning("Endless loops of a tween inside a sequence count as one run");
    t->parent = seq;
  }
  seq->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  SequenceItem it;
  it.tween = tween.core();
  return Add(std::move(it));
}

Sequence& Sequence::Join(const Tween& tween) {
  SequenceItem it;
  it.place = SequenceItem::Place::Join;
  it.tween = tween.core();
  return Add(std::move(it));
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  SequenceItem it;
  it.place = SequenceItem::Place::Insert;
  it.time = seconds;
  it.tween = tween.core();
  return Add(std::move(it));
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceItem it;
  it.kind = SequenceItem::Kind::Interval;
  it.time = seconds;
  return Add(std::move(it));
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  SequenceItem it;
  it.kind = SequenceItem::Kind::Callback;
  it.fn = std::move(fn);
  return Add(std::move(it));
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  SequenceItem it;
  it.kind = SequenceItem::Kind::Callback;
  it.place = SequenceItem::Place::Prepend;
  it.fn = std::move(fn);
  return Add(std::move(it));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  SequenceItem it;
  it.kind = SequenceItem::Kind::Callback;
  it.place = SequenceItem::Place::Insert;
  it.time = seconds;
  it.fn = std::move(fn);
  return Add(std::move(it));
}

}  // namespace eng
