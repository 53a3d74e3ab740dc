// GetNew: the new-dinosaur panel. For now only whether it is showing (never yet).
#pragma once

class GetNew {
 public:
  // The panel is showing.
  static inline bool isShow = false;
};
