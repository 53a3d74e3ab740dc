// IronSourceAdManager: binds the rewarded-video facade to the ad mediation:
// shows its videos, reads its availability, and turns its video and impression
// events into the facade's records and handlers. Starting the mediation itself
// belongs to the mediation's own configuration (the boot, here).
#pragma once

#include "services/AdManager.h"

class IronSourceAdManager : public AdManager {
 public:
  // The mediation platform's name in every impression record (spelled so in the reports).
  static constexpr const char* kPlatformName = "IronreSource";
  // Error texts of a ready video and the fill of a failed load's record.
  static constexpr const char* kNoError = "Null";
  static constexpr const char* kLoadFailedFill = "NOthing";
  // Fill of an impression record before the mediation's data.
  static constexpr const char* kImpressionFill = "NULL";

  // Stops listening to the mediation, which outlives the scene.
  void OnDestroy() override;

  const char* TypeName() const override { return "IronSourceAdManager"; }

 protected:
  // Subscribes to the mediation's start, impression and seven video events.
  void Init() override;
  // Clears the reward report, then asks the mediation for a video.
  void ShowRewardInSDK() override;
  // Reads whether the mediation has a video ready.
  void CheckAvaliableInSDK() override;

 private:
  // The mediation finished starting: the game analytics start counting its impressions.
  void OnInitCompleted();
};
