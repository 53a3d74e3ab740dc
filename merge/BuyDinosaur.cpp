#include "merge/BuyDinosaur.h"

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "foundation/ToolsManager.h"
#include "rewards/LuckyBoxManager.h"

void BuyDinosaur::AddReward(int level, bool isFly) {
  rewards.emplace_back(level, isFly);
  const std::string key = isFly ? rangeRewardsDictKey : meleeRewardsDictKey;
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(eng::Prefs::GetString(key, ""), nullptr, false);
  if (!j.is_object() || !j["keys"].is_array() || !j["values"].is_array() || j["keys"].size() != j["values"].size())
    j = {{"keys", nlohmann::ordered_json::array()}, {"values", nlohmann::ordered_json::array()}};
  bool found = false;
  for (size_t i = 0; i < j["keys"].size(); ++i)
    if (j["keys"][i] == level) {
      j["values"][i] = j["values"][i].get<int>() + 1;
      found = true;
    }
  if (!found) {
    j["keys"].push_back(level);
    j["values"].push_back(1);
  }
  eng::Prefs::SetString(key, j.dump());
  eng::Prefs::Save();
}

void BuyDinosaur::FlyToRewardButton(eng::Vec3 startPos, const std::string& dinosaurPhoto,
                                    std::function<void()> action) {
  (void)startPos;
  (void)dinosaurPhoto;
  isShow = true;
  eng::Handle<BuyDinosaur> self(this);
  ToolsManager* tools = ToolsManager::Instance();
  if (!tools) return;
  tools->DelayBySecond(kFlyLandSeconds, [action] {
    if (action) action();
  });
  tools->DelayBySecond(kFlyShowSeconds, [self] {
    if (BuyDinosaur* b = self.get()) b->Hide(0.0f);
  });
}

void BuyDinosaur::Hide(float timer) {
  (void)timer;
  if (!isShow) return;
  isShow = false;
  if (LuckyBoxManager::isInstanceAlive() && LuckyBoxManager::instance()->isOpen)
    LuckyBoxManager::instance()->ShowAllButton();
}
