// AdInfo: what the game records about one rewarded-video event for the ad
// analytics: the mediation's unit, network, placement and eCPM, the offering
// panel's placement and event name, the ad type, and the load error when there
// was one. A plain value; every field is a text.
#pragma once

#include <string>

struct AdInfo {
  std::string errorMessage;          // why a load failed ("Null" for a ready video)
  std::string errorCode;             // the failed load's code as decimal text ("Null" for a ready video)
  std::string network_placement_id;  // the ad unit the mediation names
  std::string adsource_id;           // the ad network that served the video
  std::string placementId;           // the mediation placement's name ("Null" when the event names none)
  std::string ecpm;                  // the network's encrypted eCPM text
  std::string currentPage;           // the placement the offering panel passed
  std::string placeName;             // the event name the offering panel passed
  std::string adType;                // "reward": the only kind of ad the game shows

  AdInfo() = default;
  // Every field set to the one text (the form a failed load starts from).
  explicit AdInfo(const std::string& all)
      : errorMessage(all),
        errorCode(all),
        network_placement_id(all),
        adsource_id(all),
        placementId(all),
        ecpm(all),
        currentPage(all),
        placeName(all),
        adType(all) {}
};
