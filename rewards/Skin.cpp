#include "rewards/Skin.h"

#include "engine/Node.h"
#include "engine/Prefs.h"
#include "services/ThinkingDataManager.h"

void Skin::GetSkin(bool idbuy, bool isGet) {
  (void)idbuy;
  (void)isGet;
  if (!skin) return;
  skin->isGet = true;
  eng::Prefs::SetInt(std::string(isGetKey) + std::to_string(skin->id), 1);
  eng::Prefs::Save();
}

void Skin::ThinkingSetData(bool idbuy) {
  Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance();
  if (!td || !skin) return;
  const std::string id = std::to_string(skin->id);
  td->UploadEvent("skin_unlock", Vorn::ThinkingDataManager::SetUnlockSkin(id, SkinType(), idbuy ? skin->price : 0));
  td->SetUserAppend(Vorn::ThinkingDataManager::SetUserValue2("skin_list", std::string(isGetKey) + id));
}

std::string Skin::SkinType() const {
  const eng::Node* page = node() ? node()->parent() : nullptr;
  const std::string name = page ? page->name() : std::string();
  if (name == "Skins") return "Normal";
  if (name == "Skins2") return "Rare";
  return "epic";
}
