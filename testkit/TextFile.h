// ReadTextFile: a whole file as text, for tests that look at what the game
// wrote or ships. Header only.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

// The file's bytes; empty when it cannot be read.
inline std::string ReadTextFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace testkit
