// VibratorManager: the vibration switch (stored under "VibratorEnable") and
// the one entry for short haptic pulses, at most one per 0.05 s of game time.
// Switch forms in the settings menu bind to it and hear every change.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "foundation/HapticTypes.h"
#include "foundation/PerLaunch.h"

class VibratorManager {
 public:
  // Preference key of the switch: 1 on (the default), 0 off.
  static constexpr const char* kVibratorEnableKey = "VibratorEnable";
  // Shortest gap between two pulses.
  static constexpr double kMinPulseInterval = 0.05;  // seconds of game time

  // Whether vibration is on; read from the store on the first use of a launch.
  static bool VibratorEnable();
  // Turns vibration on or off, stores it and tells every bound switch.
  static void SetVibratorEnable(bool on);
  // Turns vibration over to the other state.
  static void Switch();
  // Has actionEvent hear every change of the switch, and calls it at once with the current state.
  static void BindEvent(std::function<void(bool)> actionEvent);
  // Plays one pulse when vibration is on and the last one is at least 0.05 s of game time ago.
  static void Trigger(HapticTypes level);
  // True on a tablet or music player (model name with "Pad" or "Pod"), which has no vibrator to offer.
  static bool IsiPadOriPod();

 private:
  static void BeginLaunchIfNew();

  static inline eng::Event<bool> _onSwitch;
  static inline bool _vibratorEnable = true;
  static inline bool _isGotEnableState = false;
  static inline bool _hasTriggered = false;   // no pulse yet this launch: the first is never held back
  static inline double _lastTriggerTime = 0;  // game time of the last pulse, seconds
  static inline PerLaunch _launch;
};
