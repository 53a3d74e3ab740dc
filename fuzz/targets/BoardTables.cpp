// The board's outside input: the stored roster texts and the campaign line-up table.
#include <string>
#include <string_view>

#include "engine/Prefs.h"
#include "foundation/DataSystem.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"
#include "merge/DinosaurCtr.h"

namespace fuzz {

namespace {

// The roster hub of the quiet world, made once, with the game's highest levels.
DinosaurCtr* Hub() {
  static DinosaurCtr* hub = [] {
    DinosaurCtr* h = QuietWorld().CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();
    h->MaxDinosaurLevel = 19;
    h->MaxFlyDinosaurLevel = 14;
    return h;
  }();
  return hub;
}

}  // namespace

// The input is up to four texts separated by newlines: the ground level list,
// the ground counts, the flying level list, the flying counts.
int RosterText(const uint8_t* data, size_t size) {
  DinosaurCtr* hub = Hub();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const char* keys[] = {"dinosaursDictKey", DinosaurCtr::kGroundCountsKey, "flyDinosaursDictKey",
                        DinosaurCtr::kFlyCountsKey};
  for (const char* key : keys) {
    const size_t cut = rest.find('\n');
    eng::Prefs::SetString(key, std::string(rest.substr(0, cut)));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  hub->dinosaursDict.Clear();
  hub->flyDinosaursDict.Clear();
  hub->GetData();
  hub->SaveData();
  hub->dinosaursDict.Clear();
  hub->flyDinosaursDict.Clear();
  hub->GetData();
  for (const char* key : keys) ForgetKey(key);
  return 0;
}

int LineUpTable(const uint8_t* data, size_t size) {
  Hub();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int level : {0, 1, 52, 200}) DataSystem::LoadLevelInfoFromText(text, level);
  return 0;
}

}  // namespace fuzz
