// Plain value types shared by the content readers and the validator.
// Standard library only (no engine headers).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace content {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Linear RGBA, 0..1.
using Color = std::array<float, 4>;

// One fault found in the content data. `file` is relative to the content data
// folder ("levels/BLevel3.json"); `where` is "line N" for XML and text files, a
// JSON pointer ("/objects/4/level") for JSON files, or empty for the whole file.
struct ContentProblem {
  std::string file;
  std::string where;
  std::string message;
};

// "file where: message", for logs and test output.
std::string ToString(const ContentProblem& problem);

}  // namespace content
