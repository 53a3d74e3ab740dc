// Log: levelled messages to stderr and to log.txt in the data folder.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct Log {
  // Writes one line at the level (dropped below the threshold).
  static void Write(LogLevel level, const std::string& message);
  static void Debug(const std::string& m) { Write(LogLevel::Debug, m); }
  static void Info(const std::string& m) { Write(LogLevel::Info, m); }
  static void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
  static void Error(const std::string& m) { Write(LogLevel::Error, m); }
  // An info line for the log file that reaches the terminal only at the
  // verbose (Debug) threshold: chatty traces such as design events.
  static void Trace(const std::string& m);
  // Lowest level written to stderr (the file gets Info and up). Default Info.
  static void SetThreshold(LogLevel level);
  // Opens (appends to) the log file; empty path closes it. A file that grows
  // past `maxBytes` is moved to "<path>.1" (replacing the older one) and
  // started afresh, so the log never takes more than twice that.
  static void SetFile(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
  static constexpr size_t kDefaultMaxBytes = 4u << 20;  // bytes
  // Counts of lines written per level since start, for tests.
  static int Count(LogLevel level);
  // The last line written at Warning or above.
  static std::string LastProblem();
};

// Builds a message from pieces: Log::Warning(Str("bad key ", key)).
template <class... A>
std::string Str(const A&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}

}  // namespace eng
