#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace eng {

namespace {
struct LogState {
  LogLevel threshold = LogLevel::Info;
  std::ofstream file;
  std::string path;
  size_t maxBytes = Log::kDefaultMaxBytes;
  size_t written = 0;  // bytes in the current file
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

void ToFile(LogState& s, LogLevel level, const std::string& message) {
  if (!s.file.is_open()) return;
  if (s.written >= s.maxBytes) {
    // Keep one older file beside the current one.
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file.open(s.path, std::ios::trunc);
    s.written = 0;
    if (!s.file.is_open()) return;
  }
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  const std::string line = std::string(stamp) + " [" + LevelName(level) + "] " + message + "\n";
  s.file << line;
  s.file.flush();
  s.written += line.size();
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = S();
  s.counts[static_cast<size_t>(level)]++;
  if (level >= LogLevel::Warning) s.lastProblem = message;
  if (level >= s.threshold) std::cerr << "[" << LevelName(level) << "] " << message << "\n";
  if (level >= LogLevel::Info) ToFile(s, level, message);
}

void Log::Trace(const std::string& message) {
  LogState& s = S();
  s.counts[static_cast<size_t>(LogLevel::Info)]++;
  if (s.threshold <= LogLevel::Debug) std::cerr << "[info] " << message << "\n";
  ToFile(s, LogLevel::Info, message);
}

void Log::SetThreshold(LogLevel level) { S().threshold = level; }

void Log::SetFile(const std::string& path, size_t maxBytes) {
  LogState& s = S();
  if (s.file.is_open()) s.file.close();
  s.path = path;
  s.maxBytes = maxBytes;
  s.written = 0;
  if (path.empty()) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  s.written = ec ? 0 : static_cast<size_t>(size);
  s.file.open(path, std::ios::app);
}

int Log::Count(LogLevel level) { return S().counts[static_cast<size_t>(level)]; }
std::string Log::LastProblem() { return S().lastProblem; }

}  // namespace eng
