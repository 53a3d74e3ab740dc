// Vorn::CountDown: a deadline kept under a preference key as a date-time text,
// with its hours:minutes:seconds display. The wait runs on the local wall clock,
// so it goes on while the game is closed.
//
// The deadline text is always "yyyy-MM-dd HH:mm:ss" in local time, whatever the
// device's language, so a save written under one locale reads under another.
// A stored text that does not read as a deadline counts as passed: it is
// rewritten as a deadline one second ago, with a log line.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn {

class CountDown {
 public:
  // A moment on the local wall clock, to whole seconds.
  using LocalTime = std::chrono::local_seconds;
  // Shows a time-left text; empty when the countdown has no such display.
  using TextControl = std::function<void(const std::string&)>;

  TextControl countTimeText;   // first display of the time left, may be unset
  TextControl countTimeText2;  // second display, may be unset
  float totalTime = 0.0f;      // minutes: the period given at the last start
  LocalTime endTime{};         // the deadline in effect, local wall clock
  float intervalTime = 0.0f;   // seconds of game time until the next display refresh

  // Resumes the deadline under key, or starts one minutes from now when none is stored;
  // shows the time left on text and text2.
  void StartCountTime(TextControl text, TextControl text2, float minutes, const std::string& key);
  // The same with one display; the second display is left as it is.
  void StartCountTime(TextControl text, float minutes, const std::string& key);
  // The same leaving both displays as they are.
  void StartCountTime(float minutes, const std::string& key);
  // The deadline stored under key; nothing when absent or unreadable.
  std::optional<LocalTime> GetTimeFromSystem(const std::string& key) const;
  // The time left as "h:m:s" (days not shown); refreshes the time-out flag.
  std::string UpdataTime();
  // Per-frame refresh of the displays, about once per second of game time.
  void UpdateTextValue();
  // True once the deadline lies at least one whole second in the past.
  bool IsTimeOut() const { return _timeOut; }

  // The local wall clock now (with fractions of a second).
  static std::chrono::local_time<std::chrono::system_clock::duration> Now();
  // The stored form of a deadline: "yyyy-MM-dd HH:mm:ss".
  static std::string DeadlineText(LocalTime t);
  // Reads a stored deadline text; nothing unless it is exactly the stored form.
  static std::optional<LocalTime> ParseDeadlineText(std::string_view text);

 private:
  void CommonStart(float minutes, const std::string& key);
  bool _timeOut = false;
};

}  // namespace Vorn
