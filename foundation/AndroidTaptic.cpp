#include "foundation/AndroidTaptic.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/audio/Vibration.h"
#include "engine/scene/World.h"

// Durations and amplitudes pair up by index, so both lists need the same length, with amplitude 0
// at each pause. Here: no wait, 20 ms at 40, 20 ms of silence, 80 ms at 255.
const std::vector<int64_t> AndroidTaptic::successPattern = {0, LightDuration, LightDuration, HeavyDuration};
const std::vector<int> AndroidTaptic::successPatternAmplitude = {0, LightAmplitude, 0, HeavyAmplitude};
const std::vector<int64_t> AndroidTaptic::warningPattern = {0, HeavyDuration, LightDuration, MediumDuration};
const std::vector<int> AndroidTaptic::warningPatternAmplitude = {0, HeavyAmplitude, 0, MediumAmplitude};
const std::vector<int64_t> AndroidTaptic::failurePattern = {0, MediumDuration, LightDuration, MediumDuration,
                                                            LightDuration, HeavyDuration, LightDuration, LightDuration};
const std::vector<int> AndroidTaptic::failurePatternAmplitude = {0, MediumAmplitude, 0, MediumAmplitude,
                                                                 0, HeavyAmplitude, 0, LightAmplitude};

// Only the first dash counts, so a text with an earlier dash, such as "x-y API-29", gives -1.
int AndroidTaptic::ParseApiLevel(const std::string& osText) {
  const size_t dash = osText.find('-');
  if (dash == std::string::npos) return -1;
  // At most three characters, and only the digits they start with: "API-29 (" reads 29.
  int level = 0;
  // Counted apart from the level so that "-0" reads as level 0 and not as a missing number.
  int digits = 0;
  for (size_t i = dash + 1; i < osText.size() && i <= dash + 3; ++i) {
    // The cast matters because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(osText[i]))) break;
    level = level * 10 + (osText[i] - '0');
    ++digits;
  }
  return digits > 0 ? level : -1;
}

int AndroidTaptic::SdkVersion() {
  eng::World* w = eng::World::CurrentOrNull();
  // Returns before touching the cache, so a call made too early doesn't fix the level at -1.
  if (!w) return -1;
  // Read once per launch: a new launch may run on another OS text.
  const std::string& os = w->app().operatingSystem;
  // The flag is needed because -1 is also a valid cached result; without an own mark, a text with
  // no level would be parsed and logged at every call.
  if (!_sdkVersionRead || os != _sdkVersionFrom) {
    _sdkVersion = ParseApiLevel(os);
    _sdkVersionFrom = os;
    _sdkVersionRead = true;
    if (_sdkVersion < 0) eng::Log::Info(eng::Str("no API level in the OS text \"", os, "\"; plain vibrations"));
  }
  return _sdkVersion;
}

bool AndroidTaptic::OneShot(int64_t milliseconds, int amplitude) {
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return false;
  auto& vib = w->GetService<eng::Vibration>();
  // An unknown level is -1 and so takes the plain path, where the amplitude is dropped.
  if (SdkVersion() >= kEffectsApiLevel) return vib.VibrateOneShot(milliseconds, amplitude);
  return vib.Vibrate(milliseconds);
}

bool AndroidTaptic::Pattern(const std::vector<int64_t>& durations, const std::vector<int>& amplitudes) {
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return false;
  auto& vib = w->GetService<eng::Vibration>();
  if (SdkVersion() >= kEffectsApiLevel) return vib.VibrateWaveform(durations, amplitudes, -1);
  return vib.Vibrate(durations, -1);
}

bool AndroidTaptic::Haptic(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
    case HapticTypes::LightImpact:
      return OneShot(LightDuration, LightAmplitude);
    case HapticTypes::MediumImpact:
      return OneShot(MediumDuration, MediumAmplitude);
    case HapticTypes::HeavyImpact:
      return OneShot(HeavyDuration, HeavyAmplitude);
    case HapticTypes::Success:
      return Pattern(successPattern, successPatternAmplitude);
    case HapticTypes::Warning:
      return Pattern(warningPattern, warningPatternAmplitude);
    case HapticTypes::Failure:
      return Pattern(failurePattern, failurePatternAmplitude);
  }
  // Reached only by a value outside the cases above; it reads like a refusal by the device.
  return false;
}
