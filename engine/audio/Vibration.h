// Vibration: the bridge to the device's vibrator.
//
// The calls a phone's vibrator service offers: vibrate for a duration or a
// pattern, cancel, and, from OS API level 26, one-shot and waveform effects
// with amplitudes. On the desktop there is no motor: the bridge checks each
// call as the device would, records it (tests read the record) and writes a
// log line. It never throws: a call the device cannot do (no vibrator, an
// effect below API level 26, a bad argument) is logged, recorded as not
// done, and returns false.
//
// Depends on: World (a per-world service, frame time), Log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

struct VibrationCall {
  enum class Kind { Vibrate, Pattern, Cancel, OneShot, Waveform };
  Kind kind = Kind::Vibrate;
  std::vector<int64_t> timings;  // milliseconds: the duration, or pause/vibrate pairs starting with a pause
  std::vector<int> amplitudes;   // 0..255 per timing (one-shot: 1..255), -1: the device's default
  int repeat = -1;               // index a pattern repeats from; -1 plays once
  double time = 0.0;             // seconds of real frame time since start
  bool done = false;             // false: the device could not do it
};

class Vibration : public Service {
 public:
  static constexpr int kDefaultAmplitude = -1;
  static constexpr int kEffectsApiLevel = 26;  // first OS API level with effects and amplitudes

  explicit Vibration(World& world);

  bool hasVibrator = true;  // whether the device has a motor
  int apiLevel = 29;        // the device's OS API level

  // Vibrates for a duration in milliseconds.
  bool Vibrate(int64_t milliseconds);
  // Plays pause/vibrate durations in milliseconds; repeat -1 plays once.
  bool Vibrate(const std::vector<int64_t>& pattern, int repeat);
  // Stops any vibration.
  void Cancel();
  // One-shot effect (API level 26+): a duration and an amplitude 1..255 or kDefaultAmplitude.
  bool VibrateOneShot(int64_t milliseconds, int amplitude = kDefaultAmplitude);
  // Waveform effect (API level 26+): durations with an amplitude each (0..255 or kDefaultAmplitude).
  bool VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat);

  // Calls kept in the record; older ones are dropped (every hit and merge
  // vibrates, and a long session would keep them all).
  static constexpr size_t kRecordCapacity = 1000;
  // The recent calls, oldest first.
  const std::vector<VibrationCall>& calls() const { return calls_; }
  // Empties the record.
  void ClearCalls() { calls_.clear(); }

 private:
  bool Finish(VibrationCall call, const std::string& problem);

  World& world_;
  std::vector<VibrationCall> calls_;
};

}  // namespace eng
