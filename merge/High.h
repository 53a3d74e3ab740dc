// High: the first-merge tip's pointing finger. For now only its start, which does nothing yet.
#pragma once

class High {
 public:
  // Starts the finger's drag hint.
  static void DoFingerTip() {}
};
