#include "engine/motion/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

using detail::SequenceItem;
using detail::TweenCore;

TweenManager::TweenManager(World& world) : world_(world) {
  active_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
  systemId_ = world_.AddSystem(World::Phase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
  world_.RemoveSystem(systemId_);
  // Tweens inside sequences are freed by their sequence.
  for (auto* list : {&active_, &pending_})
    for (TweenCore* c : *list)
      if (!c->parent) {
        MarkDead(c);
        Free(c);
      }
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  tweenCapacity_ = std::max(tweens, 1);
  sequenceCapacity_ = std::max(sequences, 1);
  active_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
}

// ---------------------------------------------------------------- making

TweenCore* TweenManager::Create(std::unique_ptr<detail::TweenValue> value, float duration, Life* guard) {
  auto* c = new TweenCore;
  c->manager = this;
  c->life = Life::Make(c, false);
  c->guard = guard;
  Life::Acquire(guard);
  c->value = std::move(value);
  c->duration = duration;
  Track(c);
  return c;
}

TweenCore* TweenManager::CreateSequence() {
  auto* c = new TweenCore;
  c->manager = this;
  c->life = Life::Make(c, false);
  c->isSequence = true;
  c->ease = Ease::Linear;
  Track(c);
  return c;
}

void TweenManager::Track(TweenCore* c) {
  (updating_ ? pending_ : active_).push_back(c);
  int& live = c->isSequence ? liveSequences_ : liveTweens_;
  int& capacity = c->isSequence ? sequenceCapacity_ : tweenCapacity_;
  if (++live > capacity) {
    const int raised = std::max(capacity * 2, live);
    Log::Warning(Str(c->isSequence ? "Sequence" : "Tween", " capacity of ", capacity, " reached: raised to ",
                     raised, "; set a larger capacity at start-up"));
    capacity = raised;
    active_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
  }
}

// ---------------------------------------------------------------- ending

bool TweenManager::Alive(const TweenCore* c) const {
  return !c->dead && (!c->guard || c->guard->alive) && (!c->target || c->target->alive);
}

void TweenManager::MarkDead(TweenCore* c) {
  if (c->dead) return;
  c->dead = true;
  c->life->alive = false;
  --(c->isSequence ? liveSequences_ : liveTweens_);
  for (SequenceItem& it : c->items)
    if (it.tween) MarkDead(it.tween);
}

void TweenManager::Free(TweenCore* c) {
  for (SequenceItem& it : c->items)
    if (it.tween) Free(it.tween);
  Life::Release(c->life);
  Life::Release(c->guard);
  Life::Release(c->target);
  Life::Release(c->owner);
  delete c;
}

bool TweenManager::KillCore(TweenCore* c, bool complete) {
  if (!c || c->dead || c->finishing) return false;
  if (complete && Alive(c)) {
    Begin(c);
    Finish(c);
  } else {
    MarkDead(c);
  }
  return true;
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // Only what exists now: tweens started by the completions run here live on.
  int killed = 0;
  const size_t counts[] = {active_.size(), pending_.size()};
  std::vector<TweenCore*>* lists[] = {&active_, &pending_};
  for (int l = 0; l < 2; ++l) {
    for (size_t i = 0; i < counts[l]; ++i) {
      TweenCore* c = (*lists[l])[i];
      if (c->dead || c->parent || !pred(c)) continue;
      if (KillCore(c, complete)) ++killed;
    }
  }
  return killed;
}

int TweenManager::Kill(Life* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const TweenCore* c) { return c->target == target || c->owner == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return KillWhere([id](const TweenCore* c) { return c->hasTextId && c->textId == id; }, complete);
}

int TweenManager::KillById(int id, bool complete) {
  return KillWhere([id](const TweenCore* c) { return c->hasNumberId && c->numberId == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenCore*) { return true; }, complete);
}

// ---------------------------------------------------------------- running

void TweenManager::Update() {
  updating_ = true;
  const float gameDt = world_.time().deltaTime;
  const float realDt = world_.time().unscaledDeltaTime;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenCore* c = active_[i];
    if (c->dead || c->parent) continue;
    if (!Alive(c)) {
      MarkDead(c);  // its object is gone: end without callbacks
      continue;
    }
    if (c->paused) continue;
    Advance(c, c->independent ? realDt : gameDt);
  }
  updating_ = false;

  // Drop what ended or moved into a sequence, then free the ended ones; in two
  // passes, because freeing a sequence frees the tweens it holds.
  std::vector<TweenCore*> ended;
  auto keep = [&](TweenCore* c) {
    if (c->parent) return false;
    if (c->dead) {
      ended.push_back(c);
      return false;
    }
    return true;
  };
  std::erase_if(active_, [&](TweenCore* c) { return !keep(c); });
  for (TweenCore* c : pending_)
    if (keep(c)) active_.push_back(c);
  pending_.clear();
  for (TweenCore* c : ended) Free(c);
}

void TweenManager::Begin(TweenCore* c) {
  if (c->begun) return;
  c->begun = true;
  if (c->isSequence) {
    LayOut(c);
    return;
  }
  if (!c->fromApplied) c->value->Begin(c->relative);
  if (c->speedBased) {
    const float speed = c->duration;
    if (speed > 0.0f) {
      c->duration = c->value->Distance() / speed;
    } else {
      Log::Warning(Str("Speed-based tween with speed ", speed, ": it completes at once"));
      c->duration = 0.0f;
    }
  }
}

void TweenManager::Advance(TweenCore* c, float dt) {
  if (!c->begun) {
    if (c->delayElapsed < c->delay) {
      c->delayElapsed += dt;
      if (c->delayElapsed < c->delay) return;
      dt = c->delayElapsed - c->delay;  // the rest of this frame's step runs the tween
    }
    Begin(c);
  }
  if (c->duration <= 0.0f) {
    Finish(c);
    return;
  }
  if (dt <= 0.0f) return;  // time stands still: nothing moves, no update callback
  c->elapsed += dt;
  while (c->elapsed >= c->duration) {
    if (c->loops >= 0 && c->completedLoops + 1 >= c->loops) {
      Finish(c);
      return;
    }
    // A sequence passes the end of each loop, so its callbacks and inner
    // completions run even when one frame spans several loops.
    if (c->isSequence) {
      ApplyAt(c, c->completedLoops, c->duration);
      if (c->dead) return;
    }
    c->elapsed -= c->duration;
    ++c->completedLoops;
  }
  ApplyAt(c, c->completedLoops, c->elapsed);
  if (c->dead) return;
  if (c->onUpdate) c->onUpdate();
}

void TweenManager::Finish(TweenCore* c) {
  c->finishing = true;
  int loop = c->loops < 0 ? c->completedLoops : c->loops - 1;
  if (c->duration <= 0.0f) loop = 0;
  ApplyAt(c, loop, c->duration);
  if (c->dead) return;  // a callback inside a sequence killed it
  if (c->onUpdate) c->onUpdate();
  if (c->dead) return;
  MarkDead(c);  // handles read it as ended inside its own completion
  if (c->onComplete) c->onComplete();
}

void TweenManager::ApplyAt(TweenCore* c, int loop, float elapsed) {
  const bool back = c->loopType == LoopType::Yoyo && (loop & 1) != 0;
  if (c->isSequence) {
    if (loop != c->appliedLoop) {
      if (c->appliedLoop >= 0 && c->loopType != LoopType::Yoyo) {
        SequenceGoto(c, 0.0f, false);  // rewind: every inner tween back to its start
        if (c->dead) return;
        for (SequenceItem& it : c->items)
          if (it.tween) {
            it.tween->nestedLocal = -1.0f;
            it.tween->nestedDone = false;
          }
      }
      if (!back)
        for (SequenceItem& it : c->items) it.fired = false;
      c->appliedLoop = loop;
    }
    SequenceGoto(c, back ? c->duration - elapsed : elapsed, !back);
    return;
  }
  float t = c->duration > 0.0f ? std::min(elapsed / c->duration, 1.0f) : 1.0f;
  if (back) t = 1.0f - t;
  c->value->Apply(t, EaseValue(c->ease, t), c->loopType == LoopType::Incremental ? loop : 0);
}

// ---------------------------------------------------------------- sequences

void TweenManager::LayOut(TweenCore* seq) {
  float end = 0.0f;        // seconds: where Append puts the next entry
  float lastStart = 0.0f;  // seconds: where Join puts the next tween
  std::vector<SequenceItem> laid;
  laid.reserve(seq->items.size());
  for (SequenceItem& it : seq->items) {
    if (it.kind == SequenceItem::Kind::Interval) {
      end += it.time;
      continue;
    }
    float length = 0.0f;
    if (it.kind == SequenceItem::Kind::Tween) {
      TweenCore* t = it.tween;
      if (t->speedBased) Begin(t);  // its duration needs its start value
      const int runs = t->loops < 1 ? 1 : t->loops;
      length = t->delay + std::max(t->duration, 0.0f) * static_cast<float>(runs);
    }
    switch (it.place) {
      case SequenceItem::Place::Append:
        it.at = end;
        break;
      case SequenceItem::Place::Join:
        it.at = lastStart;
        break;
      case SequenceItem::Place::Insert:
        it.at = it.time;
        break;
      case SequenceItem::Place::Prepend:
        it.at = 0.0f;
        break;
    }
    if (it.kind == SequenceItem::Kind::Tween) lastStart = it.at;
    it.length = length;
    end = std::max(end, it.at + length);
    laid.push_back(std::move(it));
  }
  std::stable_sort(laid.begin(), laid.end(),
                   [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
  seq->items = std::move(laid);
  seq->duration = end;
}

void TweenManager::SequenceGoto(TweenCore* seq, float p, bool forward) {
  auto& items = seq->items;  // fixed once the sequence has started
  if (forward) {
    for (SequenceItem& it : items) {
      if (it.at > p) break;
      if (it.kind == SequenceItem::Kind::Callback) {
        if (!it.fired) {
          it.fired = true;
          if (it.fn) it.fn();
        }
      } else {
        // At the sequence's end every inner tween has ended, whatever the float sums say.
        const float local = p - it.at;
        NestedGoto(it.tween, std::min(local, it.length), local >= it.length || p >= seq->duration);
      }
      if (seq->dead) return;
    }
  } else {
    for (size_t i = items.size(); i-- > 0;) {
      SequenceItem& it = items[i];
      if (it.kind != SequenceItem::Kind::Tween) continue;
      const float local = std::max(p - it.at, 0.0f);
      if (it.tween->nestedLocal > local) NestedGoto(it.tween, local, false);
      if (seq->dead) return;
    }
  }
}

void TweenManager::NestedGoto(TweenCore* c, float local, bool atEnd) {
  if (c->dead) return;
  if (!Alive(c)) {
    MarkDead(c);  // its object is gone: the rest of the sequence goes on
    return;
  }
  if (local == c->nestedLocal && c->nestedDone == atEnd) return;
  const float previous = c->nestedLocal;
  c->nestedLocal = local;
  if (!atEnd && local < c->delay) {
    // Back before its start (a rewind): show the start value again.
    if (c->begun && previous >= c->delay) ApplyAt(c, 0, 0.0f);
    c->nestedDone = false;
    return;
  }
  Begin(c);
  const int runs = c->loops < 1 ? 1 : c->loops;
  int loop = 0;
  float elapsed = c->duration;
  if (c->duration > 0.0f && !atEnd) {
    const float inner = local - c->delay;
    loop = static_cast<int>(inner / c->duration);
    if (loop >= runs)
      loop = runs - 1;
    else
      elapsed = inner - static_cast<float>(loop) * c->duration;
  } else if (c->duration > 0.0f) {
    loop = runs - 1;
  }
  ApplyAt(c, loop, elapsed);
  if (c->dead) return;
  if (c->onUpdate) c->onUpdate();
  const bool done = atEnd || c->duration <= 0.0f;
  if (done && !c->nestedDone) {
    c->nestedDone = true;
    if (c->onComplete) c->onComplete();
  } else if (!done) {
    c->nestedDone = false;
  }
}

}  // namespace eng
