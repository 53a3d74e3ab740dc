// Vorn::ResourceManager: the registry of the collection book's dinosaur
// kinds: the 35 kind records (the unit templates) in book order, their
// stored unlock flags, and the "login" event sent when it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "merge/Dinosaur.h"

namespace Vorn {

class ResourceManager : public eng::Component {
 public:
  // Number of kinds the book lists.
  static constexpr int kBookSize = 35;
  // Store key prefix of a kind's unlock flag: + level + "True" (flying) or "False".
  static constexpr const char* kAtlasUnlockedKey = "AtlasUnlocked";

  // The registry, registered when it wakes; none before that or after its end.
  static ResourceManager* Instance() { return _instance.get(); }

  // The kind records in book order, index 0 to 34 (scene).
  std::vector<eng::Handle<Dinosaur>> dinosaursContainer;

  // Registers the registry and marks the stored kinds collected on their records.
  void Awake() override;
  // Sends "login", first time or not.
  void Start() override;

  // The kind record of a book index; none past the book or the list.
  Dinosaur* GetDinosaurs(int index) const;
  // Unlocks a kind: stores its flag, reports "monster_unlock" and appends it to the player's list.
  void Unlock(Dinosaur* targetDinosaur);
  // Number of registry kinds whose stored flag is set.
  float GetAllUnlockNUmber() const;

  // The store key of a kind's flag ("AtlasUnlocked0False" for the level-0 ground kind).
  static std::string FlagKey(const Dinosaur& d);
  // The kind is stored as unlocked.
  static bool IsStoredUnlocked(const Dinosaur& d);

  const char* TypeName() const override { return "Vorn.ResourceManager"; }

 private:
  static inline eng::Handle<ResourceManager> _instance;
};

}  // namespace Vorn
