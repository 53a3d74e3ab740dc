// HapticTypes: the kinds of haptic pulse the game can ask for.
#pragma once

enum class HapticTypes {
  Selection = 0,
  LightImpact = 1,
  MediumImpact = 2,
  HeavyImpact = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
};
