// SetPropertyUtilityExt: the change-detecting setter of the images' own
// properties: a graphic rebuilds only when a value really changed.
#pragma once

class SetPropertyUtilityExt {
 public:
  // Stores value into current and returns true, or returns false and changes
  // nothing when the two are already equal.
  template <class T>
  static bool SetClass(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    return true;
  }
};
