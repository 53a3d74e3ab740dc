// Routine: a C++20 coroutine run by the frame loop, owned by an object.
//
//   eng::Routine Blink(Node* n) {
//     co_await eng::Wait::Seconds(0.5f);   // game time; waits at time scale 0
//     co_await eng::Wait::RealSeconds(1);  // real time
//     co_await eng::Wait::Frames(2);       // the routine phase of two frames on
//     co_await eng::Wait::EndOfFrame();    // after drawing this frame
//     co_await eng::Wait::Until([&]{ return ready; });
//     co_await OtherRoutine();             // runs it to its end first
//   }
//   world.StartRoutine(owner, Blink(n));
//
// A routine runs at once up to its first wait, then in the frame's timer
// phase (step 4), or at the end of the frame for EndOfFrame. Destroying the
// owner ends the routine where it waits: code after the wait never runs.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class Routine;

struct Wait {
  enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double amount = 0.0;
  std::function<bool()> until;
  std::shared_ptr<Routine> child;

  static Wait Seconds(double s) { return {Kind::Seconds, s, {}, {}}; }
  static Wait RealSeconds(double s) { return {Kind::RealSeconds, s, {}, {}}; }
  static Wait Frames(int n) { return {Kind::Frames, static_cast<double>(n), {}, {}}; }
  static Wait EndOfFrame() { return {Kind::EndOfFrame, 0.0, {}, {}}; }
  static Wait Until(std::function<bool()> pred) { return {Kind::Until, 0.0, std::move(pred), {}}; }
  static Wait NextFrame() { return Frames(1); }

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    h.promise().wait = std::move(*this);
  }
  void await_resume() const noexcept {}
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // Awaiting a routine inside another runs it to its end first.
  bool await_ready() const noexcept { return done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    Wait w;
    w.kind = Wait::Kind::Child;
    w.child = std::make_shared<Routine>(std::move(*this));
    h.promise().wait = std::move(w);
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

}  // namespace eng
