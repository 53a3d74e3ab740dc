#include "engine/Log.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

namespace eng {

namespace {
struct LogState {
  LogLevel threshold = LogLevel::Info;
  std::ofstream file;
  std::array<int, 4> counts{};
  std::string lastProblem;
};
LogState& S() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = S();
  s.counts[static_cast<size_t>(level)]++;
  if (level >= LogLevel::Warning) s.lastProblem = message;
  if (level >= s.threshold) std::cerr << "[" << LevelName(level) << "] " << message << "\n";
  if (s.file.is_open() && level >= LogLevel::Info) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    s.file << stamp << " [" << LevelName(level) << "] " << message << "\n";
    s.file.flush();
  }
}

void Log::SetThreshold(LogLevel level) { S().threshold = level; }

void Log::SetFile(const std::string& path) {
  LogState& s = S();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

int Log::Count(LogLevel level) { return S().counts[static_cast<size_t>(level)]; }
std::string Log::LastProblem() { return S().lastProblem; }

}  // namespace eng
