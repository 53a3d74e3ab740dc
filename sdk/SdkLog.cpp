#include "sdk/SdkLog.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace sdk {

SdkLog::SdkLog(eng::World& world)
    : world_(world), path_((std::filesystem::path(world.dataFolder()) / kFileName).string()) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // An existing file's size is carried on, so the limit holds across runs.
  written_ = ec ? 0 : static_cast<size_t>(size);
  out_.open(path_, std::ios::app | std::ios::binary);
}

void SdkLog::Write(const std::string& sdkName, const std::string& call, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  line["sdk"] = sdkName;
  line["call"] = call;
  line["t"] = world_.time().realtimeSinceStartup;
  line["frame"] = world_.time().frameCount;
  // A field named like one of the four above replaces its value but keeps its place.
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Texts from the player or a network may not be valid UTF-8; replace, never throw.
  if (written_ >= maxBytes_) {
    // Checked before writing, so one line may pass the limit and the next call rolls over.
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    out_.open(path_, std::ios::trunc | std::ios::binary);
    written_ = 0;
  }
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  out_ << text << '\n';
  out_.flush();
  written_ += text.size() + 1;
  if (!out_ && !reportedFailure_) {
    reportedFailure_ = true;
    eng::Log::Warning(eng::Str("cannot write ", path_, "; SDK calls are no longer recorded"));
  }
}

}  // namespace sdk
