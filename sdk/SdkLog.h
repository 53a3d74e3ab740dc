// SdkLog: the JSON-lines record of everything the game sends to the SDK
// stand-ins and of what they answer (sdk-log.jsonl in the data folder).
//
// One JSON object per line, written and flushed as it happens, so a test or a
// person can read it while the game runs and a crash loses nothing written.
// Every line has "sdk", "call", "t" (seconds of real time since start) and
// "frame"; the other fields depend on the call (sdk/README.md).
//
// Depends on the engine (World, Time, Log) and nlohmann-json.
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace sdk {

class SdkLog : public eng::Service {
 public:
  explicit SdkLog(eng::World& world);
  // The world's log.
  static SdkLog& Of(eng::World& world) { return world.GetService<SdkLog>(); }
  // The log file's name inside the data folder.
  static constexpr const char* kFileName = "sdk-log.jsonl";

  // Appends one line: {"sdk", "call", "t", "frame"} followed by `fields`.
  void Write(const std::string& sdkName, const std::string& call,
             const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  // The log file's full path.
  const std::string& path() const { return path_; }
  // Past this many bytes the file is moved to "<path>.1" (replacing the older
  // one) and started afresh, so the log never takes more than about twice it.
  void SetMaxBytes(size_t bytes) { maxBytes_ = bytes; }
  static constexpr size_t kDefaultMaxBytes = 4u << 20;  // bytes

 private:
  eng::World& world_;
  std::string path_;
  std::ofstream out_;
  bool reportedFailure_ = false;
  size_t maxBytes_ = kDefaultMaxBytes;
  size_t written_ = 0;  // bytes in the current file
};

}  // namespace sdk
