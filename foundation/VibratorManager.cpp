#include "foundation/VibratorManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/AndroidTaptic.h"

void VibratorManager::BeginLaunchIfNew() {
  if (!_launch.IsNewLaunch()) return;
  // Switch forms of an earlier launch are gone with it.
  _onSwitch.Clear();
  _isGotEnableState = false;
  _hasTriggered = false;
  _lastTriggerTime = 0;
}

bool VibratorManager::VibratorEnable() {
  BeginLaunchIfNew();
  if (!_isGotEnableState) {
    _vibratorEnable = eng::Prefs::GetInt(kVibratorEnableKey, 1) == 1;
    _isGotEnableState = true;
  }
  return _vibratorEnable;
}

void VibratorManager::SetVibratorEnable(bool on) {
  // Must precede the writes: a launch noticed later would drop the cached flag and the bound
  // switches.
  BeginLaunchIfNew();
  _vibratorEnable = on;
  _isGotEnableState = true;
  eng::Prefs::SetInt(kVibratorEnableKey, on ? 1 : 0);
  // Raised last, so a listener that asks VibratorEnable already gets the new state.
  _onSwitch.Raise(on);
}

void VibratorManager::Switch() { SetVibratorEnable(!VibratorEnable()); }

void VibratorManager::BindEvent(std::function<void(bool)> actionEvent) {
  BeginLaunchIfNew();
  if (!actionEvent) return;
  _onSwitch.Subscribe(actionEvent);
  actionEvent(VibratorEnable());
}

void VibratorManager::Trigger(HapticTypes level) {
  if (!VibratorEnable()) return;
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return;
  const double now = w->time().time;
  // After a pulse at 10.00 s, one at 10.03 is dropped and one at 10.06 plays. A dropped request
  // does not move the time, so steady requests cannot hold pulses back forever.
  if (_hasTriggered && now - _lastTriggerTime < kMinPulseInterval) return;
  try {
    AndroidTaptic::Haptic(level);
  } catch (const std::exception& e) {
    eng::Log::Error(eng::Str("haptic pulse failed: ", e.what()));
  }
  // Recorded after a failure too, so a failing device is retried and logged no faster than the
  // pulse gap.
  _hasTriggered = true;
  _lastTriggerTime = now;
}

bool VibratorManager::IsiPadOriPod() {
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return false;
  const std::string& model = w->app().deviceModel;
  return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}
