/*
 * Start latches a flag, takes the scripted delay and text from the settings, and posts one delayed
 * callback that logs the length and then raises onConversionDataSuccess.
 */
#include "sdk/Attribution.h"

#include "sdk/SdkLog.h"
#include "sdk/SdkSettings.h"

namespace sdk {

Attribution::Attribution(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {}

void Attribution::Start() {
  if (started_) {
    log_.Write("attribution", "start", {{"ignored", "already started"}});
    return;
  }
  started_ = true;
  const AttributionSettings& s = SdkSettings::Of(world_).attribution;
  log_.Write("attribution", "start", {{"delivers", s.delaySeconds.has_value()}});
  if (!s.delaySeconds) return;
  // The callback owns a copy of the text, so what listeners get is fixed at Start.
  world_.Post(
      [this, text = s.conversionData] {
        log_.Write("attribution", "conversion_data",
                   {{"chars", text.size()}, {"listeners", onConversionDataSuccess.Count()}});
        onConversionDataSuccess.Raise(text);
      },
      *s.delaySeconds);
}

void Attribution::WriteToLog(const std::string& message) {
  log_.Write("attribution", "log", {{"chars", message.size()}});
}

}  // namespace sdk
