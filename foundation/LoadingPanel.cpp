#include "foundation/LoadingPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/StringContainer.h"
#include "services/GAInitializer.h"
#include "services/RemoteValue.h"
#include "services/ThinkingDataManager.h"

using Vorn::ThinkingDataManager;

void LoadingPanel::Start() {
  if (eng::Prefs::GetInt(kFirstLoadingKey, 0) == 0) {
    eng::Prefs::SetInt(kFirstLoadingKey, 1);
    GAInitializer::NewDesignEvent("FirstLoading");
  }
  dataManager = ThinkingDataManager::Instance();
}

void LoadingPanel::Update() {
  if (isGaming) return;
  if (_isSceneLoading) {
    // Looked at only once the bar is full, so a configuration that arrives early does not cut the
    // fill short.
    if (RemoteValue::remoteValueFetched) {
      LoadingScene();
      ThinkingSetData();
      return;
    }
    enterTimer += world().time().deltaTime;
    if (enterTimer >= kMaxWaitSeconds) {
      LoadingScene();
      ThinkingSetData();
      return;
    }
  }
  // Also runs during the wait, where the fill stays capped at 1; at 0.75 s the bar stands at half.
  _timer += world().time().deltaTime;
  if (eng::Image* bar = loadingProgressBar.get()) bar->SetFillAmount(std::min(_timer / kFillSeconds, 1.0f));
  // The wait starts on the next frame, so enterTimer includes no time from the fill.
  if (_timer >= kFillSeconds) _isSceneLoading = true;
}

void LoadingPanel::LoadingScene() {
  world().LoadScene(kGameSceneIndex);
  // Makes Update return at once from the next frame on, so it does not request the scene again.
  isGaming = true;
  if (eng::Prefs::GetInt(kFirstLoadingCompleteKey, 0) == 0) {
    eng::Prefs::SetInt(kFirstLoadingCompleteKey, 1);
    GAInitializer::NewDesignEvent("FirstLoadingComplete");
  }
}

void LoadingPanel::ThinkingSetData() {
  ThinkingDataManager* tdm = dataManager.get();
  if (!tdm) {
    eng::Log::Error("no event-analytics facade in the loading scene: the login analytics are not sent");
    return;
  }
  tdm->Initial();
  const std::string id = tdm->DistinctId();
  // The set-once properties are sent only while the store lacks this key; it is written at the end
  // of the block, so later launches skip them.
  if (!eng::Prefs::HasKey(Vorn::StringContainer::isFirstPlayer)) {
    tdm->SetUserSetOnce(ThinkingDataManager::SetUserValue(Vorn::StringContainer::DeviceIDStr, id));
    tdm->SetUserSetOnce(
        ThinkingDataManager::SetUserValue(Vorn::StringContainer::FirstLoginTime, tdm->GetCurrentTime()));
    tdm->SetUserSetOnce(
        ThinkingDataManager::SetUserValue(Vorn::StringContainer::RegisterTime, tdm->GetCurrentTime()));
    eng::Prefs::SetInt(Vorn::StringContainer::isFirstPlayer, 1);
  }
  tdm->SetUserSet(ThinkingDataManager::SetUserValue(Vorn::StringContainer::lastLoginTime, tdm->GetCurrentTime()));
  tdm->SetUserAdd(ThinkingDataManager::SetUserValue("total_login_day", 1));
  tdm->FirstUploadEvent("new_device", "first_chect_id", id);
  tdm->UploadEvent("current_online", "online_user", kOnlineUserValue);
}
