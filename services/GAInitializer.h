// GAInitializer: starts the game analytics when the loading scene wakes, marks
// a new user once, takes the remote configuration that decides the A/B group
// of the next launch, and turns the install-attribution data into analytics
// dimensions, the media-source user property and the stored install source.
// NewDesignEvent is the one way every part of the game sends a design event.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

class GAInitializer : public eng::Component {
 public:
  // Store keys.
  static constexpr const char* kAbValuePrefKey = "AbValuePreKey";          // int: the A/B group of the next launch
  static constexpr const char* kFirstInitGAPrefKey = "FirstInitGAPrefKey";  // flag: the new-user dimension was sent
  // The remote value that decides the group, and its default.
  static constexpr const char* kRemoteABKey = "ABInterInterval2";
  static constexpr const char* kRemoteABDefault = "1";
  // User property of the attribution result.
  static constexpr const char* kMediaSourceKey = "AppsFlyer_media_source";

  // Reads this launch's group, starts the service, marks a new user, listens for configuration and attribution.
  void Awake() override;

  // Sends one design event and notes it in the log.
  static void NewDesignEvent(const std::string& eventName);
  // Takes a remote-configuration update: the group is stored for the next launch.
  static void MyOnRemoteConfigsUpdateFunction();
  // Custom dimension 03 from the delivered group.
  static void SetABDimension();
  // Routes the install-attribution data into dimensions, the media source and the install source.
  static void DataRecord(const std::string& conversionData);
  // Sets the analytics channel and the user property `_key` to `pathGet`.
  static void ThinkingSetData(const std::string& _key, const std::string& pathGet);
  // Stores the install source through the event-analytics facade.
  static void SetSource(const std::string& source);

  // A remote group text read as a whole number (blanks around it and a sign
  // allowed); nothing when it is not one or does not fit the stored group.
  static std::optional<int64_t> ParseGroup(const std::string& text);

  const char* TypeName() const override { return "GAInitializer"; }
};
