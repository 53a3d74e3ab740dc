// SdkLogReader: reads the SDK log (SdkLog) back, for tests and tools.
//
// Each call reads the file afresh, so it sees every line written so far.
// Lines that are not JSON (a line cut short by a crash) are skipped.
//
// Depends on the engine (World) and nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace sdk {

class SdkLogReader {
 public:
  // A reader of the log file at path.
  explicit SdkLogReader(std::string path) : path_(std::move(path)) {}
  // The reader of the log in the world's data folder.
  static SdkLogReader Of(const eng::World& world);

  // Every line, in order.
  std::vector<nlohmann::ordered_json> Lines() const;
  // The lines of one stand-in's call, e.g. ("ads", "show").
  std::vector<nlohmann::ordered_json> Calls(const std::string& sdkName, const std::string& call) const;
  // The analytics events named `event` that the service kept (tracked after
  // the start; first-only events only the first time), in order.
  std::vector<nlohmann::ordered_json> Events(const std::string& event) const;
  // Names of every kept analytics event, in order.
  std::vector<std::string> EventNames() const;
  // Names of every game-analytics design event, in order.
  std::vector<std::string> DesignEvents() const;
  // "sdk/call" of every line, in order (a compact view for order tests).
  std::vector<std::string> Sequence() const;

 private:
  std::string path_;
};

}  // namespace sdk
