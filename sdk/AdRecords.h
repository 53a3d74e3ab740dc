// AdRecords: the plain records the ad-mediation stand-in hands to its
// listeners: ad info, placement, load error and impression data.
// Depends on nothing.
#pragma once

#include <optional>
#include <string>

namespace sdk {

// What the mediation knows about the video an event is about; any text may be empty.
struct AdUnitInfo {
  std::string adUnit;        // the ad unit, e.g. "rewarded_video"
  std::string adNetwork;     // the network that served the video
  std::string encryptedCpm;  // the network's encrypted eCPM text
};

// The placement a video was shown under (given with clicked and rewarded only).
struct AdPlacement {
  std::string placementName;
};

// Why a rewarded video failed to load.
struct AdError {
  int code = 0;
  std::string description;
};

// One impression as the mediation reports it; revenue may be absent.
struct ImpressionInfo {
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::optional<double> revenue;  // US dollars
};

}  // namespace sdk
