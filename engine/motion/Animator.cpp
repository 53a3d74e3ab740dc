#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// ---------------------------------------------------------------- controller data

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(function)});
  return *this;
}

namespace {
AnimatorTransition& AddCondition(AnimatorTransition& t, std::string p, AnimatorCondition::Mode m, float v) {
  t.conditions.push_back(AnimatorCondition{std::move(p), m, v});
  return t;
}
}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string p) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::If, 0.0f);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string p) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::IfNot, 0.0f);
}
AnimatorTransition& AnimatorTransition::Greater(std::string p, float v) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::Greater, v);
}
AnimatorTransition& AnimatorTransition::Less(std::string p, float v) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::Less, v);
}
AnimatorTransition& AnimatorTransition::Equals(std::string p, int v) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::Equals, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string p, int v) {
  return AddCondition(*this, std::move(p), AnimatorCondition::Mode::NotEqual, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  duration = seconds;
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClip clip) {
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  states.push_back(AnimatorState{std::move(stateName), std::move(clip), 1.0f});
  return states.back();
}

void AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue) {
  parameters.push_back(AnimatorParameter{std::move(paramName), type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

int AnimatorController::StateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- animator

namespace {
// A huge step on a very short looping clip is cut to this many loops, so
// one frame never raises thousands of events.
constexpr int kMaxLoopsPerStep = 64;

const char* TypeText(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

std::shared_ptr<const Animator::Resolved> Animator::Resolve(const AnimatorController& c) {
  auto r = std::make_shared<Resolved>();
  for (const AnimatorState& s : c.states) r->sameName.push_back(c.StateIndex(s.name));
  for (const AnimatorTransition& t : c.transitions) {
    Resolved::Transition rt;
    if (t.from.empty()) {
      rt.from = -1;
    } else {
      const int from = c.StateIndex(t.from);
      rt.from = from < 0 ? -2 : from;
    }
    rt.to = c.StateIndex(t.to);
    for (const AnimatorCondition& cond : t.conditions) rt.params.push_back(c.ParameterIndex(cond.parameter));
    r->transitions.push_back(std::move(rt));
  }
  r->fromState.resize(c.states.size());
  for (size_t i = 0; i < r->transitions.size(); ++i) {
    const int from = r->transitions[i].from;
    if (from == -1) r->fromAny.push_back(static_cast<int>(i));
    else if (from >= 0) r->fromState[static_cast<size_t>(from)].push_back(static_cast<int>(i));
  }
  return r;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  resolved_ = controller_ ? Resolve(*controller_) : nullptr;
  warned_.clear();
  Rebind();
}

void Animator::Rebind() {
  values_.clear();
  current_ = Playing{};
  next_ = Playing{};
  fading_ = false;
  ++epoch_;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    Value v;
    v.f = p.defaultValue;
    v.i = static_cast<int>(std::lround(p.defaultValue));
    v.b = p.defaultValue != 0.0f;
    values_.push_back(v);
  }
  if (controller_->states.empty()) return;
  int first = controller_->StateIndex(controller_->defaultState);
  Enter(first < 0 ? 0 : first, 0.0f, 0.0f);
}

void Animator::Enter(int state, float fadeSeconds, float normalizedTime) {
  const AnimationClip& clip = controller_->states[static_cast<size_t>(state)].clip;
  Playing p;
  p.state = state;
  if (normalizedTime > 0.0f && clip.length > 0.0f) {
    if (clip.loop) {
      const float whole = std::floor(normalizedTime);
      p.loops = static_cast<int>(whole);
      p.time = (normalizedTime - whole) * clip.length;
    } else {
      p.time = std::min(normalizedTime, 1.0f) * clip.length;
    }
  }
  if (fadeSeconds > 0.0f && current_.state >= 0) {
    next_ = p;
    fading_ = true;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0.0f;
  } else {
    current_ = p;
    next_ = Playing{};
    fading_ = false;
  }
  ++epoch_;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int idx = controller_ ? controller_->StateIndex(state) : -1;
  if (idx < 0) {
    if (warned_.insert(std::string("state ").append(state)).second)
      Log::Warning(Str("animator on '", node() ? node()->name() : "", "' has no state '", state, "'"));
    return;
  }
  if (normalizedTime == kKeepTime) {
    if (!fading_ && current_.state == idx) return;
    normalizedTime = 0.0f;
  }
  Enter(idx, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds) {
  const int idx = controller_ ? controller_->StateIndex(state) : -1;
  if (idx < 0) {
    if (warned_.insert(std::string("state ").append(state)).second)
      Log::Warning(Str("animator on '", node() ? node()->name() : "", "' has no state '", state, "'"));
    return;
  }
  Enter(idx, seconds, 0.0f);
}

const Animator::Value* Animator::Param(std::string_view n, AnimatorParameterType type) const {
  const int idx = controller_ ? controller_->ParameterIndex(n) : -1;
  if (idx >= 0 && controller_->parameters[static_cast<size_t>(idx)].type == type)
    return &values_[static_cast<size_t>(idx)];
  if (warned_.insert(std::string(TypeText(type)).append(" ").append(n)).second)
    Log::Warning(Str("animator on '", node() ? node()->name() : "", "' has no ", TypeText(type),
                     " parameter '", n, "'"));
  return nullptr;
}

Animator::Value* Animator::Param(std::string_view n, AnimatorParameterType type) {
  return const_cast<Value*>(static_cast<const Animator*>(this)->Param(n, type));
}

void Animator::SetBool(std::string_view n, bool value) {
  if (Value* v = Param(n, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view n) const {
  const Value* v = Param(n, AnimatorParameterType::Bool);
  return v && v->b;
}
void Animator::SetInteger(std::string_view n, int value) {
  if (Value* v = Param(n, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view n) const {
  const Value* v = Param(n, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view n, float value) {
  if (Value* v = Param(n, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view n) const {
  const Value* v = Param(n, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
  if (Value* v = Param(n, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (Value* v = Param(n, AnimatorParameterType::Trigger)) v->b = false;
}

float Animator::Normalized(const Playing& p) const {
  if (p.state < 0) return 0.0f;
  const AnimationClip& clip = controller_->states[static_cast<size_t>(p.state)].clip;
  if (clip.length <= 0.0f) return 1.0f;
  return static_cast<float>(p.loops) + p.time / clip.length;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
  info.name = s.name;
  info.normalizedTime = Normalized(p);
  info.length = s.clip.length;
  info.loop = s.clip.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(current_); }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  return fading_ ? Info(next_) : AnimatorStateInfo{};
}

std::string Animator::currentClipName() const {
  if (!controller_ || current_.state < 0) return {};
  return controller_->states[static_cast<size_t>(current_.state)].clip.name;
}

bool Animator::Holds(const AnimatorTransition& t, const Resolved::Transition& r, const Playing& from) const {
  if ((t.hasExitTime || t.conditions.empty()) && Normalized(from) < t.exitTime) return false;
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const int idx = r.params[k];
    if (idx < 0) return false;
    const Value& v = values_[static_cast<size_t>(idx)];
    const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(idx)].type;
    const bool isInt = type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v.b; break;
      case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
      case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
      case AnimatorCondition::Mode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const AnimatorController& ctl = *controller_;
  const Resolved& res = *resolved_;
  // States are told apart by name, as the transitions name them.
  const int cur = res.sameName[static_cast<size_t>(current_.state)];
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const int i : anyState ? res.fromAny : res.fromState[static_cast<size_t>(cur)]) {
      const AnimatorTransition& t = ctl.transitions[static_cast<size_t>(i)];
      const Resolved::Transition& r = res.transitions[static_cast<size_t>(i)];
      const int to = r.to;
      if (to < 0 || (anyState && to == cur)) continue;
      if (!Holds(t, r, current_)) continue;
      for (const int idx : r.params) {
        if (ctl.parameters[static_cast<size_t>(idx)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(idx)].b = false;
      }
      Enter(to, t.duration, 0.0f);
      return true;
    }
  }
  return false;
}

void Animator::Step(Playing& p, float seconds, std::vector<std::string>& events) const {
  const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
  const AnimationClip& clip = s.clip;
  const float dt = seconds * s.speed;
  if (!(dt > 0.0f)) return;
  const float len = clip.length;
  if (len <= 0.0f) {
    if (p.fresh)
      for (const AnimationEvent& e : clip.events) events.push_back(e.function);
    p.fresh = false;
    return;
  }
  p.fresh = false;
  // Windows of clip time are half-open [lo, hi) so consecutive frames cover
  // each instant once; the clip's end closes its last window.
  auto collect = [&](float lo, float hi, bool toEnd) {
    for (const AnimationEvent& e : clip.events) {
      const float t = std::clamp(e.time, 0.0f, len);
      if (t >= lo && (t < hi || (toEnd && t == len && lo < len))) events.push_back(e.function);
    }
  };
  if (!clip.loop) {
    const float lo = p.time;
    const float hi = std::min(lo + dt, len);
    collect(lo, hi, hi >= len);
    p.time = hi;
    return;
  }
  float lo = p.time;
  float remaining = dt;
  for (int loops = 0;; ++loops) {
    const float hi = lo + remaining;
    if (hi < len) {
      collect(lo, hi, false);
      p.time = hi;
      return;
    }
    collect(lo, len, true);
    remaining = hi - len;
    lo = 0.0f;
    ++p.loops;
    if (loops + 1 >= kMaxLoopsPerStep) {
      p.time = std::fmod(remaining, len);
      return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_.state < 0) return;
  const float step = seconds * speed;
  if (!(step > 0.0f)) return;
  if (!fading_) TryTransitions();
  std::vector<std::string> events;
  Step(current_, step, events);
  if (fading_) {
    Step(next_, step, events);
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeSeconds_) {
      current_ = next_;
      next_ = Playing{};
      fading_ = false;
    }
  }
  if (!events.empty()) Dispatch(events, epoch_);
}

void Animator::Dispatch(const std::vector<std::string>& events, uint64_t epoch) {
  Handle<Animator> self(this);
  for (const std::string& name : events) {
    // An earlier event may have changed the state, or removed or hidden us.
    if (!self || epoch_ != epoch || !isActiveAndEnabled()) return;
    std::vector<Handle<Component>> receivers;
    for (Component* c : node()->GetAllComponents()) receivers.emplace_back(c);
    bool heard = false;
    for (auto& h : receivers)
      if (Component* c = h.get()) heard = c->Call(name) || heard;
    if (!heard && self && warned_.insert("event " + name).second)
      Log::Warning(Str("animation event '", name, "' on '", node()->name(), "' has no receiver"));
  }
}

void Animator::OnEnable() {
  Rebind();
  world().GetService<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* s = world().FindService<AnimatorSystem>()) s->Remove(this);
}

// ---------------------------------------------------------------- system

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
  systemId_ = world.AddSystem(World::Phase::Animation, [this] { Run(); });
}

AnimatorSystem::~AnimatorSystem() { world_.RemoveSystem(systemId_); }

void AnimatorSystem::Add(Animator* a) { animators_.emplace_back(a); }

void AnimatorSystem::Remove(Animator* a) {
  std::erase_if(animators_, [a](const Handle<Animator>& h) { return h.get() == a || !h; });
}

void AnimatorSystem::Run() {
  const float dt = world_.time().deltaTime;
  const std::vector<Handle<Animator>> running = animators_;
  for (const Handle<Animator>& h : running)
    if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace eng
