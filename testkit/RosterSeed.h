// RosterSeed: a roster written in the game's stored form, for tests,
// benchmarks and screenshot programs that start from a save: each kind's level
// list ("0,2,"), the counts row under the list's text ("3.1.") and the
// per-kind counts keys. Header only, so programs that don't link the test kit
// can use it too.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "merge/DinosaurCtr.h"

namespace testkit {

using StoreTexts = std::vector<std::pair<std::string, std::string>>;

// The store entries of a roster: ground levels and counts, flying levels and counts.
inline StoreTexts RosterTexts(const std::string& groundLevels, const std::string& groundCounts,
                              const std::string& flyLevels = "", const std::string& flyCounts = "") {
  StoreTexts out{{"dinosaursDictKey", groundLevels}, {groundLevels, groundCounts}, {"flyDinosaursDictKey", flyLevels}};
  // Both kinds' lists may read the same: the row under it then holds the flying counts, written last.
  if (flyLevels != groundLevels) out.push_back({flyLevels, flyCounts});
  out.push_back({DinosaurCtr::kGroundCountsKey, groundCounts});
  out.push_back({DinosaurCtr::kFlyCountsKey, flyCounts});
  return out;
}

// Writes a roster into a store (anything with SetString(key, text)).
template <typename Store>
void SeedRoster(Store& store, const std::string& groundLevels, const std::string& groundCounts,
                const std::string& flyLevels = "", const std::string& flyCounts = "") {
  for (const auto& [k, v] : RosterTexts(groundLevels, groundCounts, flyLevels, flyCounts)) store.SetString(k, v);
}

}  // namespace testkit
