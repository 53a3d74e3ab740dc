// AndroidTaptic: turns a haptic pulse kind into calls of the device's
// vibrator: one-shot effects with an amplitude from OS API level 26 on, plain
// durations below it. Desktop builds reach the engine's vibration bridge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/HapticTypes.h"

class AndroidTaptic {
 public:
  static constexpr int64_t LightDuration = 20;   // milliseconds
  static constexpr int64_t MediumDuration = 40;  // milliseconds
  static constexpr int64_t HeavyDuration = 80;   // milliseconds
  static constexpr int LightAmplitude = 40;      // 1..255
  static constexpr int MediumAmplitude = 120;    // 1..255
  static constexpr int HeavyAmplitude = 255;     // 1..255
  // First OS API level whose vibrator takes effects with amplitudes.
  static constexpr int kEffectsApiLevel = 26;

  // Alternating pause and vibration durations in milliseconds (starting with a pause) and their amplitudes.
  static const std::vector<int64_t> successPattern;
  static const std::vector<int> successPatternAmplitude;
  static const std::vector<int64_t> warningPattern;
  static const std::vector<int> warningPatternAmplitude;
  static const std::vector<int64_t> failurePattern;
  static const std::vector<int> failurePatternAmplitude;

  // Plays one pulse of the kind on the device's vibrator; false when the device refused it.
  static bool Haptic(HapticTypes type);
  // The OS API level of this launch, read once from the OS version text; -1 when it has none.
  static int SdkVersion();
  // The API level in an OS version text: the digits among the three characters
  // after its first "-" ("Android OS 10 / API-29 (...)" gives 29); -1 when there are none.
  static int ParseApiLevel(const std::string& osText);

 private:
  static bool OneShot(int64_t milliseconds, int amplitude);
  static bool Pattern(const std::vector<int64_t>& durations, const std::vector<int>& amplitudes);

  static inline int _sdkVersion = -1;
  static inline std::string _sdkVersionFrom;  // the OS text _sdkVersion was read from
  static inline bool _sdkVersionRead = false;
};
