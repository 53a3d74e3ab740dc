// AppsFlyerObjectScript: the install-attribution SDK's callback object. Passes
// the SDK's conversion data on to whoever listens
// (GAInitializer::DataRecord). Sits on the analytics object that outlives the
// loading scene, since the data may come after the scene change.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Event.h"

class AppsFlyerObjectScript : public eng::Component {
 public:
  // The conversion data arrived, as one text.
  static inline eng::Event<const std::string&> appsFlyerDataSuccess;

  // Listens for the attribution SDK's conversion data.
  void Awake() override;
  // Stops listening.
  void OnDestroy() override;
  // Hands the data to the SDK's own log, then to the listeners.
  void onConversionDataSuccess(const std::string& conversionData);

  const char* TypeName() const override { return "AppsFlyerObjectScript"; }

 private:
  uint64_t subscription_ = 0;
};
