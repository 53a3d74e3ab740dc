// LoadingPanel: the loading screen. Fills its bar over 1.5 s of game time,
// then waits for the remote configuration (at most 5 s more) and asks for the
// game scene; in that same frame it starts the event analytics and sends the
// login user properties and events.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace Vorn {
class ThinkingDataManager;
}

class LoadingPanel : public eng::Component {
 public:
  // Store keys of the first launch's milestones.
  static constexpr const char* kFirstLoadingKey = "FirstLoading";
  static constexpr const char* kFirstLoadingCompleteKey = "FirstLoadingComplete";
  static constexpr float kFillSeconds = 1.5f;        // seconds of game time the bar takes to fill
  static constexpr float kMaxWaitSeconds = 5.0f;     // seconds of game time waited for the configuration
  static constexpr int kGameSceneIndex = 1;          // build index of the game scene
  static constexpr const char* kOnlineUserValue = "99999";

  eng::Handle<eng::Image> loadingProgressBar;  // the bar, a filled image (scene)
  bool _isSceneLoading = false;  // the bar is full; waiting for the configuration
  float _timer = 0.0f;           // seconds of game time since the bar began to fill
  float enterTimer = 0.0f;       // seconds of game time waited for the configuration
  bool isGaming = false;         // the game scene was asked for; nothing more to do
  eng::Handle<Vorn::ThinkingDataManager> dataManager;  // the event-analytics facade

  // Records the first loading and takes the event-analytics facade.
  void Start() override;
  // Fills the bar, then waits for the configuration and moves on.
  void Update() override;
  // Asks for the game scene and records the first completed loading.
  void LoadingScene();
  // Starts the event analytics and sends the login user properties and events.
  void ThinkingSetData();

  const char* TypeName() const override { return "LoadingPanel"; }
};
