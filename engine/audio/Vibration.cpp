#include "engine/audio/Vibration.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {
const char* KindText(VibrationCall::Kind k) {
  switch (k) {
    case VibrationCall::Kind::Vibrate: return "vibrate";
    case VibrationCall::Kind::Pattern: return "vibrate pattern";
    case VibrationCall::Kind::Cancel: return "cancel";
    case VibrationCall::Kind::OneShot: return "one-shot";
    case VibrationCall::Kind::Waveform: return "waveform";
  }
  return "?";
}

template <class T>
std::string List(const std::vector<T>& v) {
  std::ostringstream s;
  for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i];
  return s.str();
}

// What is wrong with a pattern's timings and repeat index; empty when nothing.
std::string PatternProblem(const std::vector<int64_t>& timings, int repeat) {
  if (timings.empty()) return "empty pattern";
  if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t < 0; })) return "negative timing";
  if (repeat < -1 || repeat >= static_cast<int>(timings.size())) return "repeat index out of range";
  return {};
}
}  // namespace

Vibration::Vibration(World& world) : world_(world) {}

bool Vibration::Finish(VibrationCall call, const std::string& problem) {
  call.time = world_.time().unscaledTime;
  call.done = problem.empty();
  std::string line = Str("vibrator: ", KindText(call.kind));
  if (!call.timings.empty()) line += Str(" ms [", List(call.timings), "]");
  if (!call.amplitudes.empty()) line += Str(" amplitudes [", List(call.amplitudes), "]");
  if (call.kind == VibrationCall::Kind::Pattern || call.kind == VibrationCall::Kind::Waveform)
    line += Str(" repeat ", call.repeat);
  if (call.done) Log::Info(line);
  else Log::Warning(Str(line, " not done: ", problem));
  if (calls_.size() >= kRecordCapacity) calls_.erase(calls_.begin());
  calls_.push_back(std::move(call));
  return calls_.back().done;
}

bool Vibration::Vibrate(int64_t milliseconds) {
  VibrationCall c;
  c.kind = VibrationCall::Kind::Vibrate;
  c.timings = {milliseconds};
  std::string problem;
  if (!hasVibrator) problem = "no vibrator";
  else if (milliseconds <= 0) problem = "duration must be positive";
  return Finish(std::move(c), problem);
}

bool Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  VibrationCall c;
  c.kind = VibrationCall::Kind::Pattern;
  c.timings = pattern;
  c.repeat = repeat;
  std::string problem = hasVibrator ? PatternProblem(pattern, repeat) : "no vibrator";
  return Finish(std::move(c), problem);
}

void Vibration::Cancel() {
  VibrationCall c;
  c.kind = VibrationCall::Kind::Cancel;
  Finish(std::move(c), "");
}

bool Vibration::VibrateOneShot(int64_t milliseconds, int amplitude) {
  VibrationCall c;
  c.kind = VibrationCall::Kind::OneShot;
  c.timings = {milliseconds};
  c.amplitudes = {amplitude};
  std::string problem;
  if (!hasVibrator) problem = "no vibrator";
  else if (apiLevel < kEffectsApiLevel) problem = Str("effects need API level ", kEffectsApiLevel);
  else if (milliseconds <= 0) problem = "duration must be positive";
  else if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255))
    problem = "amplitude must be 1..255 or the default";
  return Finish(std::move(c), problem);
}

bool Vibration::VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                int repeat) {
  VibrationCall c;
  c.kind = VibrationCall::Kind::Waveform;
  c.timings = timings;
  c.amplitudes = amplitudes;
  c.repeat = repeat;
  auto check = [&]() -> std::string {
    if (!hasVibrator) return "no vibrator";
    if (apiLevel < kEffectsApiLevel) return Str("effects need API level ", kEffectsApiLevel);
    if (std::string p = PatternProblem(timings, repeat); !p.empty()) return p;
    if (amplitudes.size() != timings.size()) return "timings and amplitudes differ in length";
    if (std::all_of(timings.begin(), timings.end(), [](int64_t t) { return t == 0; })) return "no positive timing";
    if (std::any_of(amplitudes.begin(), amplitudes.end(),
                    [](int a) { return a != kDefaultAmplitude && (a < 0 || a > 255); }))
      return "amplitude must be 0..255 or the default";
    return {};
  };
  const std::string problem = check();
  return Finish(std::move(c), problem);
}

}  // namespace eng
