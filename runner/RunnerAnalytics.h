// The runner's analytics records: the finish of a run and a gate's change of
// the gun, sent through the event-analytics facade (none: nothing is sent).
#pragma once

#include <string>

#include "services/ThinkingDataManager.h"

namespace runner_analytics {

// The finish record of a run ("finish_run").
inline sdk::Properties SetFinishRun(const std::string& result, const std::string& reason) {
  sdk::Properties p;
  p.Set("result", result);
  p.Set("reason", reason);
  return p;
}

// The record of one change of the gun during a run ("run_choice").
inline sdk::Properties SetRunchoice(const std::string& changeType, const std::string& propType, float num,
                                    const std::string& result) {
  sdk::Properties p;
  p.Set("change_type", changeType);
  p.Set("prop_type", propType);
  p.Set("change_num", num);
  p.Set("result", result);
  return p;
}

inline void Upload(const std::string& eventName, const sdk::Properties& p) {
  if (Vorn::ThinkingDataManager* t = Vorn::ThinkingDataManager::Instance()) t->UploadEvent(eventName, p);
}

}  // namespace runner_analytics
