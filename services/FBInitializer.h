// FBInitializer: starts the social network's app SDK when the game scene
// wakes, so it can record app activations and its automatic app events. The
// stand-in only records the switches; nothing leaves the machine.
#pragma once

#include "engine/scene/Component.h"

class FBInitializer : public eng::Component {
 public:
  // Starts the SDK.
  void Awake() override;

  // Activates the app when the SDK already runs, else starts it with FbInitCallback.
  void InitializeFacebook();
  // The SDK's start finished: tracking switches on, then the app is activated (or a log line says it failed).
  void FbInitCallback();

  const char* TypeName() const override { return "FBInitializer"; }
};
