#include "foundation/CountDown.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"

namespace Vorn {

using namespace std::chrono;

// Adds the clock's UTC offset, so stored deadlines are in local wall time.
local_time<system_clock::duration> CountDown::Now() {
  eng::Clock& clock = eng::World::Current().clock();
  return local_time<system_clock::duration>(clock.UtcNow().time_since_epoch() +
                                            seconds(clock.UtcOffsetSeconds()));
}

// Must keep the form ParseDeadlineText accepts, since CommonStart reads back what this wrote.
std::string CountDown::DeadlineText(LocalTime t) {
  const local_days day = floor<days>(t);
  const year_month_day ymd(day);
  const hh_mm_ss<seconds> tod(t - day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()));
  return buf;
}

std::optional<CountDown::LocalTime> CountDown::ParseDeadlineText(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss, digits only where digits belong.
  static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
  // The length check comes first because the loop and num index the text without bounds checks.
  if (text.size() != kForm.size()) return std::nullopt;
  for (size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const year_month_day ymd{year(num(0, 4)), month(static_cast<unsigned>(num(5, 2))),
                           day(static_cast<unsigned>(num(8, 2)))};
  const int h = num(11, 2), m = num(14, 2), s = num(17, 2);
  // The form alone would accept a date such as 2023-02-30; ok() rejects it.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return local_days(ymd) + hours(h) + minutes(m) + seconds(s);
}

void CountDown::StartCountTime(TextControl text, TextControl text2, float minutes, const std::string& key) {
  countTimeText = std::move(text);
  countTimeText2 = std::move(text2);
  CommonStart(minutes, key);
}

void CountDown::StartCountTime(TextControl text, float minutes, const std::string& key) {
  countTimeText = std::move(text);
  CommonStart(minutes, key);
}

void CountDown::StartCountTime(float minutes, const std::string& key) { CommonStart(minutes, key); }

// The minutes set a deadline only for a new key: 1.5 gives one 90 seconds ahead. For a known key
// the stored deadline wins.
void CountDown::CommonStart(float minutes, const std::string& key) {
  if (!eng::Prefs::HasKey(key)) {
    const auto end = Now() + duration_cast<system_clock::duration>(duration<double>(double(minutes) * 60.0));
    eng::Prefs::SetString(key, DeadlineText(floor<seconds>(end)));
    eng::Prefs::Save();
  }
  totalTime = minutes;
  // The key exists by now, so an empty result means its text could not be parsed.
  if (std::optional<LocalTime> stored = GetTimeFromSystem(key)) {
    endTime = *stored;
  } else {
    // One second in the past makes the remainder -1, which UpdataTime counts as timed out; a
    // remainder of 0 would not be.
    endTime = floor<seconds>(Now()) - seconds(1);
    // Read before the key is overwritten, so that the log shows the bad text.
    const std::string bad = eng::Prefs::GetString(key);
    eng::Prefs::SetString(key, DeadlineText(endTime));
    eng::Prefs::Save();
    eng::Log::Warning(eng::Str("countdown \"", key, "\" held \"", bad, "\", not a deadline; counted as passed"));
  }
  UpdataTime();
}

std::optional<CountDown::LocalTime> CountDown::GetTimeFromSystem(const std::string& key) const {
  if (!eng::Prefs::HasKey(key)) return std::nullopt;
  return ParseDeadlineText(eng::Prefs::GetString(key));
}

std::string CountDown::UpdataTime() {
  // Whole seconds, cut toward zero, so each part carries the sign of the span.
  // In whole seconds first: a deadline centuries away (an edited store) would
  // overflow a nanosecond difference.
  const auto now = Now();
  const auto nowSeconds = floor<seconds>(now);
  const long long whole = (endTime - nowSeconds).count();
  // The current time was floored, so a started second must come off a positive span: 9.5 seconds
  // left gives whole = 10 and left = 9.
  const long long left = whole > 0 && now > nowSeconds ? whole - 1 : whole;
  const long long d = left / 86400, h = (left / 3600) % 24, m = (left / 60) % 60, s = left % 60;
  // Any negative part means the deadline has passed: -65 seconds splits into 0, -1 and -5. Parts
  // are not padded, so 3725 seconds reads 1:2:5.
  _timeOut = (d * 24 + h) < 0 || m < 0 || s < 0;
  return eng::Str(h, ":", m, ":", s);
}

void CountDown::UpdateTextValue() {
  // Stops the updates after the deadline; CommonStart recomputes the flag, so a later deadline
  // starts them again.
  if (_timeOut) return;
  // Game time only paces the refresh; the time left comes from the clock.
  intervalTime -= eng::World::Current().time().deltaTime;
  if (intervalTime > 0.0f) return;
  intervalTime = 1.0f;
  if (countTimeText) countTimeText(UpdataTime());
  if (countTimeText2) countTimeText2(UpdataTime());
}

}  // namespace Vorn
