// RemoteValue: what the remote configuration decided, as the rest of the game
// reads it: whether it has arrived in this launch, the group it delivered, and
// the A/B group in force for this launch (the one stored by the previous launch).
#pragma once

#include <cstdint>

class RemoteValue {
 public:
  // The remote configuration has arrived in this launch; the loading screen waits for it.
  static inline bool remoteValueFetched = false;
  // The A/B group the remote configuration delivered in this launch (used from the next launch on).
  static inline int64_t ABInterInterval2 = 1;
  // The A/B group in force for this launch, read from the store at start-up.
  static inline int64_t ABTestValue = 0;

  // True in version A, which hides the arena.
  static bool isVersionA() { return ABTestValue == 0; }

  // Back to the values of a fresh program start (a new launch in the same process).
  static void ResetForLaunch() {
    remoteValueFetched = false;
    ABInterInterval2 = 1;
    ABTestValue = 0;
  }
};
