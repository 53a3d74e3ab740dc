// Label: the key of an object pool: its name, its resource path (or
// "FromScript" for a template pool) and its registration number.
#pragma once

#include <string>

struct Label {
  std::string Name;  // template object name, or resource file name without folder and extension
  std::string Path;  // resource path, or "FromScript" for a template pool
  int Id = 0;        // number of pools registered before this one

  // Equal when name, path and number are all equal.
  bool operator==(const Label& o) const = default;
};
