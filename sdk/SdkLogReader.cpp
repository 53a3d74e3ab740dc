#include "sdk/SdkLogReader.h"

#include <filesystem>
#include <fstream>

#include "sdk/SdkLog.h"

namespace sdk {

namespace {
// A line without a "kept" field counts as kept, but a "dropped" field rules it out whatever its
// value.
bool IsKeptEvent(const nlohmann::ordered_json& l) {
  if (l.value("sdk", "") != "events") return false;
  const std::string call = l.value("call", "");
  if (call != "track" && call != "track_first") return false;
  return !l.contains("dropped") && l.value("kept", true);
}
}  // namespace

SdkLogReader SdkLogReader::Of(const eng::World& world) {
  return SdkLogReader((std::filesystem::path(world.dataFolder()) / SdkLog::kFileName).string());
}

std::vector<nlohmann::ordered_json> SdkLogReader::Lines() const {
  std::vector<nlohmann::ordered_json> out;
  // A missing file leaves the stream failed, so the loop is skipped and the result is empty.
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The last argument turns exceptions off, so a broken line comes back as discarded.
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.is_object()) out.push_back(std::move(j));
  }
  return out;
}

std::vector<nlohmann::ordered_json> SdkLogReader::Calls(const std::string& sdkName, const std::string& call) const {
  std::vector<nlohmann::ordered_json> out;
  for (auto& l : Lines())
    if (l.value("sdk", "") == sdkName && l.value("call", "") == call) out.push_back(l);
  return out;
}

std::vector<nlohmann::ordered_json> SdkLogReader::Events(const std::string& event) const {
  std::vector<nlohmann::ordered_json> out;
  for (auto& l : Lines())
    if (IsKeptEvent(l) && l.value("event", "") == event) out.push_back(l);
  return out;
}

std::vector<std::string> SdkLogReader::EventNames() const {
  std::vector<std::string> out;
  for (auto& l : Lines())
    if (IsKeptEvent(l)) out.push_back(l.value("event", ""));
  return out;
}

std::vector<std::string> SdkLogReader::DesignEvents() const {
  std::vector<std::string> out;
  for (auto& l : Calls("game", "design_event"))
    if (!l.contains("dropped")) out.push_back(l.value("event_id", ""));
  return out;
}

std::vector<std::string> SdkLogReader::Sequence() const {
  std::vector<std::string> out;
  // A "launch" call logged under "review" becomes "review/launch".
  for (auto& l : Lines()) out.push_back(l.value("sdk", "") + "/" + l.value("call", ""));
  return out;
}

}  // namespace sdk
