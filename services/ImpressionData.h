// ImpressionData: one counted impression of a rewarded video with the revenue
// the mediation reports for it, as the "ad_impression" event sends it.
#pragma once

#include <optional>
#include <string>

struct ImpressionData {
  std::string adNetWork;           // the network that served the video
  std::string instanceName;        // the network instance (sent as the ad format)
  std::optional<double> revenue;   // US dollars; none when the mediation gives none
  std::string adUnit;              // the ad unit
  std::string platfrom;            // the mediation platform's name

  ImpressionData() = default;
  // The four texts set to the one text, the revenue to 0.
  explicit ImpressionData(const std::string& all)
      : adNetWork(all), instanceName(all), revenue(0.0), adUnit(all), platfrom(all) {}
};
