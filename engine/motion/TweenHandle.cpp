#include "engine/motion/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/motion/TweenManager.h"

namespace eng {

Tween::Tween(detail::TweenCore* core) : life_(core ? core->life : nullptr), core_(core) {
  Life::Acquire(life_);
}

Tween::Tween(const Tween& o) : life_(o.life_), core_(o.core_) { Life::Acquire(life_); }

Tween::Tween(Tween&& o) noexcept : life_(o.life_), core_(o.core_) {
  o.life_ = nullptr;
  o.core_ = nullptr;
}

Tween& Tween::operator=(const Tween& o) {
  if (this != &o) {
    Life::Acquire(o.life_);
    Life::Release(life_);
    life_ = o.life_;
    core_ = o.core_;
  }
  return *this;
}

Tween& Tween::operator=(Tween&& o) noexcept {
  if (this != &o) {
    Life::Release(life_);
    life_ = o.life_;
    core_ = o.core_;
    o.life_ = nullptr;
    o.core_ = nullptr;
  }
  return *this;
}

Tween::~Tween() { Life::Release(life_); }

detail::TweenCore* Tween::controllable(const char* what) const {
  detail::TweenCore* c = core();
  if (c && c->parent) {
    Log::Warning(Str(what, " ignored: the tween belongs to a sequence, which controls it"));
    return nullptr;
  }
  return c;
}

bool Tween::IsPlaying() const {
  const detail::TweenCore* c = core();
  return c && !c->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* c = core()) c->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = core()) {
    c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (auto* c = core()) {
    c->textId = std::string(id);
    c->hasTextId = true;
  }
  return *this;
}

Tween& Tween::SetId(int id) {
  if (auto* c = core()) {
    c->numberId = id;
    c->hasNumberId = true;
  }
  return *this;
}

Tween& Tween::SetTarget(Node* target) { return SetTarget(target ? target->life() : nullptr); }

Tween& Tween::SetTarget(Component* target) {
  SetTarget(target ? target->life() : nullptr);
  if (auto* c = core()) {
    // Killing the tweens of the component's object reaches this one too.
    Life* owner = target && target->node() ? target->node()->life() : nullptr;
    Life::Acquire(owner);
    Life::Release(c->owner);
    c->owner = owner;
  }
  return *this;
}

Tween& Tween::SetTarget(Life* target) {
  if (auto* c = core()) {
    Life::Acquire(target);
    Life::Release(c->target);
    c->target = target;
    Life::Release(c->owner);
    c->owner = nullptr;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* c = core()) c->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  auto* c = core();
  if (!c) return *this;
  if (c->isSequence || c->begun || c->fromApplied) {
    Log::Warning("From ignored: only a tween that has not started takes it, once");
    return *this;
  }
  c->value->MakeFrom(relative);
  c->fromApplied = true;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (auto* c = core()) c->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetIndependentUpdate(bool independent) {
  if (auto* c = core()) c->independent = independent;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = core()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = core()) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::Pause() {
  if (auto* c = controllable("Pause")) c->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (auto* c = controllable("Play")) c->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* c = controllable(complete ? "Complete" : "Kill")) c->manager->KillCore(c, complete);
}

}  // namespace eng
