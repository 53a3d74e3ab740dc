// Built-in data files: a level layout, the dinosaur kinds, the localisation
// table, the skin catalogue.
#include <string>
#include <vector>

#include "content/DinosaurKinds.h"
#include "content/LevelData.h"
#include "content/SkinCatalog.h"
#include "foundation/LocalizationManager.h"
#include "foundation/XmlPathType.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

namespace fuzz {

int LevelFile(const uint8_t* data, size_t size) {
  QuietWorld();
  std::vector<content::ContentProblem> problems;
  content::ParseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &problems);
  return 0;
}

int DinosaurKinds(const uint8_t* data, size_t size) {
  QuietWorld();
  std::vector<content::ContentProblem> problems;
  if (auto catalog = content::ParseDinosaurCatalog(std::string(reinterpret_cast<const char*>(data), size),
                                                   "dinosaurs.json", &problems)) {
    catalog->Find(false, catalog->maxDinosaurLevel);
    catalog->Find(true, catalog->maxFlyDinosaurLevel);
    catalog->MountCount();
  }
  return 0;
}

int SkinCatalog(const uint8_t* data, size_t size) {
  QuietWorld();
  std::string why;
  if (auto catalog = content::ParseSkinCatalog(std::string(reinterpret_cast<const char*>(data), size), &why)) {
    // What reads is a shop the game can lay out: three pages, skins on them, no id twice.
    if (catalog->pages.size() != 3 || catalog->skins.empty()) __builtin_trap();
    for (const content::SkinEntry& e : catalog->skins)
      if (e.page < 0 || e.page > 2) __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}

int LocalizationTable(const uint8_t* data, size_t size) {
  QuietWorld();
  static LocalizationManager* manager = nullptr;
  if (!manager) manager = eng::World::Current().CreateNode("LocalizationManager")->AddComponent<LocalizationManager>();
  manager->LoadStringXmlFrom(XmlPathType::Content, std::string(reinterpret_cast<const char*>(data), size));
  manager->GetStringDict("Level");
  manager->GetStringDict("");
  return 0;
}

}  // namespace fuzz
