// AdManager: the game's one entry for rewarded videos and interstitials. For
// now only the interstitial entry, which never shows anything and runs its
// continuation at once.
#pragma once

#include <functional>
#include <string>

class AdManager {
 public:
  // Runs onInterClosed at once when one is given.
  static void ShowInter(const std::function<void()>& onInterClosed, const std::string& str) {
    (void)str;
    if (onInterClosed) onInterClosed();
  }
};
