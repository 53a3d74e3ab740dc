// The runner's analytics: records built by the event-analytics facade's
// builders, sent through it (nothing is sent when it is not in the scene).
#pragma once

#include <string>

#include "services/ThinkingDataManager.h"

namespace runner_analytics {

inline void Upload(const std::string& eventName, const sdk::Properties& p) {
  if (Vorn::ThinkingDataManager* t = Vorn::ThinkingDataManager::Instance()) t->UploadEvent(eventName, p);
}

}  // namespace runner_analytics
