// Attribution: a local stand-in for the install-attribution SDK.
//
// After Start it delivers the conversion data (SdkSettings::attribution: a
// text of our choosing, after a delay, or never) once per launch to
// onConversionDataSuccess, from the frame loop. The conversion data can name
// ad campaigns and click ids, so neither the SDK log nor the engine log ever
// holds its text: the SDK log notes each delivery and its length only.
//
// Depends on the engine (World, Event), SdkSettings and SdkLog.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/World.h"

namespace sdk {

class SdkLog;

class Attribution : public eng::Service {
 public:
  explicit Attribution(eng::World& world);
  // The world's attribution SDK.
  static Attribution& Of(eng::World& world) { return world.GetService<Attribution>(); }

  // Starts the SDK; the conversion data follow once, as the settings script them.
  void Start();
  // Start has been called.
  bool isStarted() const { return started_; }
  // The SDK's own log: notes that a message of this length was handed over, not its text.
  void WriteToLog(const std::string& message);

  // The conversion data arrived, as one text.
  eng::Event<const std::string&> onConversionDataSuccess;

 private:
  eng::World& world_;
  SdkLog& log_;
  bool started_ = false;
};

}  // namespace sdk
