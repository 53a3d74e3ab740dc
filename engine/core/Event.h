// Event: a multicast event with subscribe, unsubscribe, raise and a
// has-subscribers test.
//
// A raise calls the handlers subscribed when it began, in subscription order.
// A handler removed during a raise is not called after its removal; one added
// during a raise is first called by the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Id = uint64_t;
  using Fn = std::function<void(Args...)>;

  // Adds a handler; returns its id. An owner key lets UnsubscribeAll remove it.
  Id Subscribe(Fn fn, const void* owner = nullptr) {
    Id id = ++nextId_;
    slots_.push_back({id, owner, std::move(fn)});
    return id;
  }
  Id operator+=(Fn fn) { return Subscribe(std::move(fn)); }
  // Removes the handler with this id; no effect when it is gone already.
  void Unsubscribe(Id id) {
    for (auto& s : slots_)
      if (s.id == id) s.id = 0;
    Compact();
  }
  // Removes every handler subscribed with this owner key.
  void UnsubscribeAll(const void* owner) {
    for (auto& s : slots_)
      if (s.owner == owner) s.id = 0;
    Compact();
  }
  void Clear() {
    for (auto& s : slots_) s.id = 0;
    Compact();
  }
  bool HasSubscribers() const {
    for (auto& s : slots_)
      if (s.id != 0) return true;
    return false;
  }
  int Count() const {
    int n = 0;
    for (auto& s : slots_) n += s.id != 0;
    return n;
  }
  // Calls every handler.
  void Raise(Args... args) {
    ++raising_;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      if (slots_[i].id == 0) continue;
      Fn fn = slots_[i].fn;  // a handler may unsubscribe itself
      fn(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Slot {
    Id id;
    const void* owner;
    Fn fn;
  };
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
  }
  std::vector<Slot> slots_;
  Id nextId_ = 0;
  int raising_ = 0;
};

}  // namespace eng
