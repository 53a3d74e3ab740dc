#include "rewards/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/StringContainer.h"
#include "services/ThinkingDataManager.h"

namespace Vorn {

// A level 3 fire dragon gives kAtlasUnlockedKey followed by "3True". Changing this format would
// lose the unlocks players have stored.
std::string ResourceManager::FlagKey(const Dinosaur& d) {
  return std::string(kAtlasUnlockedKey) + std::to_string(d.level) + (d.isFireDragon ? "True" : "False");
}

bool ResourceManager::IsStoredUnlocked(const Dinosaur& d) { return eng::Prefs::GetInt(FlagKey(d), 0) != 0; }

void ResourceManager::Awake() {
  _instance = this;
  // The board reads isCollected on the records to decide whether a kind is
  // new; it must be right before the book is first opened.
  for (auto& h : dinosaursContainer)
    if (Dinosaur* d = h.get(); d && IsStoredUnlocked(*d)) d->isCollected = true;
  if (static_cast<int>(dinosaursContainer.size()) != kBookSize)
    eng::Log::Warning(eng::Str("collection book: ", dinosaursContainer.size(), " kinds registered, ", kBookSize,
                               " expected"));
}

void ResourceManager::Start() {
  ThinkingDataManager* analytics = ThinkingDataManager::Instance();
  // The key's presence marks a returning player, not its value. It is written after the first
  // report, so later launches send false.
  if (eng::Prefs::HasKey(StringContainer::isFirstPlayerRe)) {
    if (analytics) analytics->UploadEvent("login", "is_first", false);
  } else {
    if (analytics) analytics->UploadEvent("login", "is_first", true);
    eng::Prefs::SetInt(StringContainer::isFirstPlayerRe, 1);
  }
}

Dinosaur* ResourceManager::GetDinosaurs(int index) const {
  // The list may be shorter or longer than the book, so both limits are checked.
  if (index < 0 || index >= kBookSize || index >= static_cast<int>(dinosaursContainer.size())) return nullptr;
  return dinosaursContainer[static_cast<size_t>(index)].get();
}

void ResourceManager::Unlock(Dinosaur* targetDinosaur) {
  if (!targetDinosaur) return;
  eng::Prefs::SetInt(FlagKey(*targetDinosaur), 1);
  targetDinosaur->isCollected = true;
  // A level 3 fire dragon is reported as "Range3", any other level 3 kind as "Melee3".
  const std::string id = std::string(targetDinosaur->isFireDragon ? "Range" : "Melee") +
                         std::to_string(targetDinosaur->level);
  if (ThinkingDataManager* analytics = ThinkingDataManager::Instance()) {
    analytics->UploadEvent("monster_unlock", "monster_id", id);
    analytics->SetUserAppend(ThinkingDataManager::SetUserValue2("monster_unlock", id));
  }
}

float ResourceManager::GetAllUnlockNUmber() const {
  int n = 0;
  for (auto& h : dinosaursContainer)
    if (const Dinosaur* d = h.get(); d && IsStoredUnlocked(*d)) ++n;
  return static_cast<float>(n);
}

}  // namespace Vorn
