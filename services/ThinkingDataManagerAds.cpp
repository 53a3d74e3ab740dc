// Vorn::ThinkingDataManager: the property sets of the rewarded-video events.
#include "services/ThinkingDataManager.h"

namespace Vorn {

using Properties = ThinkingDataManager::Properties;

// The show, close and response builders start from this group and then add their own keys.
// SetAdRevenue does not use it, since its data comes from an ImpressionData, not an AdInfo.
void ThinkingDataManager::SetADSuperproperties(Properties& p, const AdInfo& r) {
  p.Set("ad_platform", r.adsource_id);
  p.Set("ad_id", r.placementId);
  p.Set("ad_type", r.adType);
  p.Set("ad_placement_name", r.placeName);
  p.Set("ad_placement_id", r.network_placement_id);
  p.Set("current_page", r.currentPage);
  p.Set("ad_ecpm", r.ecpm);
}

ThinkingDataManager::Properties ThinkingDataManager::SetADShow(const AdInfo& record, const std::string& appName) {
  Properties p;
  SetADSuperproperties(p, record);
  p.Set("ad_app_name", appName);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetADClose(const AdInfo& record, float playDuration,
                                                                bool isComplete) {
  Properties p;
  SetADSuperproperties(p, record);
  p.Set("ad_play_duration", playDuration);
  // A close is reported without an app name to pass on, so the text NULL holds the place and the
  // key stays in step with SetADShow.
  p.Set("ad_app_name", "NULL");
  p.Set("is_complete_play", isComplete);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetADResponse(const AdInfo& record, bool isFill) {
  Properties p;
  SetADSuperproperties(p, record);
  p.Set("is_filled_success", isFill);
  // Both error keys are written whether or not isFill is true, with whatever the record holds.
  p.Set("error_detail_info", record.errorMessage);
  p.Set("error_detail_code", record.errorCode);
  return p;
}

ThinkingDataManager::Properties ThinkingDataManager::SetAdRevenue(const ImpressionData& impression) {
  Properties p;
  p.Set("ad_platfrom", impression.platfrom);
  p.Set("ad_source", impression.adNetWork);
  p.Set("ad_unit_name", impression.adUnit);
  p.Set("ad_format", impression.instanceName);
  p.Set("currency", "USD");
  // Revenue is dereferenced only when present; otherwise the key goes out with an empty value
  // instead of a zero.
  p.Set("ad_revenue", impression.revenue ? sdk::PropertyValue(*impression.revenue) : sdk::PropertyValue());
  return p;
}

}  // namespace Vorn
