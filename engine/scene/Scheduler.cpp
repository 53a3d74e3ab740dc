#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

Scheduler::~Scheduler() {
  for (auto& it : items_) Life::Release(it.owner);
}

Scheduler::Id Scheduler::Add(Item item) {
  item.id = ++nextId_;
  item.seq = ++seq_;
  Life::Acquire(item.owner);
  items_.push_back(std::move(item));
  return nextId_;
}

Scheduler::Id Scheduler::After(Life* owner, double seconds, std::function<void()> fn, bool realTime) {
  Item it;
  it.owner = owner;
  it.kind = Item::Kind::Call;
  it.realTime = realTime;
  it.due = (realTime ? world_.time().realtimeSinceStartup : world_.time().time) + seconds;
  it.fn = std::move(fn);
  return Add(std::move(it));
}

Scheduler::Id Scheduler::AfterFrames(Life* owner, int frames, std::function<void()> fn) {
  Item it;
  it.owner = owner;
  it.kind = Item::Kind::FrameCall;
  it.dueFrame = world_.time().frameCount + std::max(0, frames - 1);
  it.fn = std::move(fn);
  return Add(std::move(it));
}

Scheduler::Id Scheduler::Invoke(Component* c, const std::string& method, double seconds, double repeatRate) {
  if (!c) return 0;
  Item it;
  it.owner = c->life();
  it.kind = Item::Kind::Invoke;
  it.comp = c;
  it.method = method;
  it.due = world_.time().time + seconds;
  it.repeat = repeatRate;
  return Add(std::move(it));
}

void Scheduler::CancelInvoke(Component* c, const std::string& method) {
  auto match = [&](const Item& it) {
    return it.kind == Item::Kind::Invoke && it.comp == c && (method.empty() || it.method == method);
  };
  for (auto& it : items_)
    if (it.id && match(it)) it.id = 0;
  CancelRunning(match);
  Compact();
}

bool Scheduler::IsInvoking(Component* c, const std::string& method) const {
  auto match = [&](const Item& it) {
    return it.id && it.kind == Item::Kind::Invoke && it.comp == c && it.method == method && OwnerAlive(it);
  };
  for (auto& it : items_)
    if (match(it)) return true;
  // A repeating call is still invoking while it runs.
  return current_ && current_->repeat > 0.0 && match(*current_);
}

Scheduler::Id Scheduler::StartRoutine(Life* owner, Routine routine) {
  if (routine.done()) return 0;
  Item it;
  it.owner = owner;
  it.kind = Item::Kind::Routine;
  it.stack.push_back(std::move(routine));
  // Like the engine the game was written for, a routine runs at once up to
  // its first wait.
  if (!owner || !owner->alive) return 0;
  if (!Step(it)) return 0;
  return Add(std::move(it));
}

void Scheduler::StopRoutine(Id id) { Cancel(id); }

void Scheduler::StopAllRoutines(Life* owner) {
  auto match = [owner](const Item& it) { return it.kind == Item::Kind::Routine && it.owner == owner; };
  for (auto& it : items_)
    if (it.id && match(it)) it.id = 0;
  CancelRunning(match);
  Compact();
}

void Scheduler::Cancel(Id id) {
  if (!id) return;
  for (auto& it : items_)
    if (it.id == id) it.id = 0;
  CancelRunning([id](const Item& it) { return it.id == id; });
  Compact();
}

bool Scheduler::IsPending(Id id) const {
  for (auto& it : items_)
    if (it.id == id && id) return OwnerAlive(it);
  return false;
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  for (auto& it : items_) n += it.id != 0 && OwnerAlive(it);
  return n;
}

void Scheduler::ArmWait(Item& it) {
  Wait& w = it.stack.back().handle().promise().wait;
  it.wait = std::move(w);
  w = Wait{};
  const Time& t = world_.time();
  switch (it.wait.kind) {
    case Wait::Kind::Seconds: it.due = t.time + it.wait.amount; break;
    case Wait::Kind::RealSeconds: it.due = t.realtimeSinceStartup + it.wait.amount; break;
    case Wait::Kind::Frames:
    case Wait::Kind::None:
      it.dueFrame = t.frameCount + std::max(1, static_cast<int>(it.wait.amount));
      break;
    case Wait::Kind::EndOfFrame: it.dueFrame = t.frameCount; break;
    case Wait::Kind::Until:
    case Wait::Kind::Child: break;
  }
}

bool Scheduler::Due(const Item& it, bool endOfFrame) const {
  const Time& t = world_.time();
  switch (it.kind) {
    case Item::Kind::Call:
      return !endOfFrame && (it.realTime ? t.realtimeSinceStartup : t.time) >= it.due - 1e-9;
    case Item::Kind::Invoke: return !endOfFrame && t.time >= it.due - 1e-9;
    case Item::Kind::FrameCall: return endOfFrame && t.frameCount >= it.dueFrame;
    case Item::Kind::Routine:
      switch (it.wait.kind) {
        case Wait::Kind::EndOfFrame: return endOfFrame && t.frameCount >= it.dueFrame;
        case Wait::Kind::Seconds: return !endOfFrame && t.time >= it.due - 1e-9;
        case Wait::Kind::RealSeconds: return !endOfFrame && t.realtimeSinceStartup >= it.due - 1e-9;
        case Wait::Kind::Until: return !endOfFrame && it.wait.until && it.wait.until();
        case Wait::Kind::Child: return !endOfFrame;
        default: return !endOfFrame && t.frameCount >= it.dueFrame;
      }
  }
  return false;
}

bool Scheduler::Step(Item& it) {
  for (;;) {
    if (it.wait.kind == Wait::Kind::Child) {
      // Run the awaited routine as the top of the stack.
      it.stack.push_back(std::move(*it.wait.child));
      it.wait = Wait{};
    }
    Routine& top = it.stack.back();
    top.handle().resume();
    if (!OwnerAlive(it)) return false;
    if (top.done()) {
      it.stack.pop_back();
      if (it.stack.empty()) return false;
      continue;  // the parent goes on in the same phase
    }
    ArmWait(it);
    if (it.wait.kind == Wait::Kind::Child) continue;
    return true;
  }
}

double Scheduler::Overdue(const Item& it) const {
  const Time& t = world_.time();
  const bool timed = it.kind == Item::Kind::Call || it.kind == Item::Kind::Invoke ||
                     (it.kind == Item::Kind::Routine &&
                      (it.wait.kind == Wait::Kind::Seconds || it.wait.kind == Wait::Kind::RealSeconds));
  if (!timed) return 0.0;
  const bool real = it.kind == Item::Kind::Call ? it.realTime
                    : it.kind == Item::Kind::Routine ? it.wait.kind == Wait::Kind::RealSeconds
                                                     : false;
  return std::max(0.0, (real ? t.realtimeSinceStartup : t.time) - it.due);
}

void Scheduler::RunTimers() {
  const uint64_t phaseSeq = seq_;
  running_ = true;
  // The waits that ended longest ago run first; untimed ones (frames, conditions)
  // and ties keep the order they were asked in.
  std::vector<std::pair<double, size_t>> order;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id && items_[i].seq <= phaseSeq) order.emplace_back(Overdue(items_[i]), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [overdue, i] : order) {
    if (!items_[i].id) continue;  // cancelled by work that ran before it
    if (!OwnerAlive(items_[i])) {
      items_[i].id = 0;
      continue;
    }
    if (!Due(items_[i], false)) continue;
    // Move out: the work may schedule more and grow the list.
    Item it = std::move(items_[i]);
    items_[i].id = 0;
    items_[i].owner = nullptr;
    current_ = &it;
    bool keep = false;
    switch (it.kind) {
      case Item::Kind::Call: it.fn(); break;
      case Item::Kind::Invoke:
        if (!it.comp->Call(it.method))
          Log::Warning(Str("no method ", it.method, " to call on ", it.comp->TypeName()));
        if (it.repeat > 0.0 && OwnerAlive(it)) {
          it.due += it.repeat;
          keep = true;
        }
        break;
      case Item::Kind::Routine: keep = Step(it); break;
      default: break;
    }
    current_ = nullptr;
    if (keep && it.id) {
      items_[i] = std::move(it);
    } else {
      Life::Release(it.owner);
    }
  }
  running_ = false;
  Compact();
}

void Scheduler::RunEndOfFrame() {
  const uint64_t phaseSeq = seq_;
  running_ = true;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].id || items_[i].seq > phaseSeq) continue;
    if (!OwnerAlive(items_[i])) {
      items_[i].id = 0;
      continue;
    }
    if (!Due(items_[i], true)) continue;
    Item it = std::move(items_[i]);
    items_[i].id = 0;
    items_[i].owner = nullptr;
    current_ = &it;
    bool keep = false;
    if (it.kind == Item::Kind::FrameCall)
      it.fn();
    else if (it.kind == Item::Kind::Routine)
      keep = Step(it);
    current_ = nullptr;
    if (keep && it.id)
      items_[i] = std::move(it);
    else
      Life::Release(it.owner);
  }
  running_ = false;
  Compact();
}

void Scheduler::Compact() {
  if (running_) return;
  std::erase_if(items_, [](Item& it) {
    if (it.id) return false;
    Life::Release(it.owner);
    it.owner = nullptr;
    return true;
  });
}

}  // namespace eng
