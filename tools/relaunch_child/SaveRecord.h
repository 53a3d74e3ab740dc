// SaveRecord: the progress a kill must never tear apart, as the store holds
// it: the level index and displayed level, coins, keys, the roster in its
// stored form and the reward stash, the free spin's deadline, the shop's
// unlock count and the skins owned. Read from a store into one JSON object
// (absent keys left out), so the kill test's child can write it to its
// journal and the test can compare it with what a relaunch finds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"

namespace relaunch {

struct SaveRecord {
  // Integer entries of the record.
  static constexpr const char* kIntKeys[] = {"Level ", "LevelTextString", "Coin", "KeysCount", "buySkinCount"};
  // Text entries of the record (the roster's level lists and counts, the stash dictionaries).
  static constexpr const char* kTextKeys[] = {"dinosaursDictKey",    "flyDinosaursDictKey", "dinosaursDictCounts",
                                              "flyDinosaursDictCounts", "meleeRewardsDictKey", "rangeRewardsDictKey",
                                              "LeftTimer"};
  // Skin ids looked at for "isGet<id>" (the catalogue's ids are below this).
  static constexpr int kSkinIds = 64;
  // The roster's level-list entries whose text is also the key of a counts entry.
  static constexpr const char* kListKeys[] = {"dinosaursDictKey", "flyDinosaursDictKey"};

  // The record of what the store holds now.
  static nlohmann::json Of(const eng::PrefsStore& store) {
    nlohmann::json r = nlohmann::json::object();
    for (const char* k : kIntKeys)
      if (store.HasKey(k)) r[k] = store.GetInt(k, 0);
    for (const char* k : kTextKeys)
      if (store.HasKey(k)) r[k] = store.GetString(k, "");
    // The counts stored under each level list's own text ("0,3," -> "2.1.").
    for (const char* k : kListKeys) {
      if (!store.HasKey(k)) continue;
      const std::string list = store.GetString(k, "");
      if (store.HasKey(list)) r["counts under \"" + list + "\""] = store.GetString(list, "");
    }
    nlohmann::json skins = nlohmann::json::array();
    for (int id = 0; id < kSkinIds; ++id)
      if (store.GetInt("isGet" + std::to_string(id), 0) != 0) skins.push_back(id);
    if (!skins.empty()) r["skins"] = skins;
    return r;
  }
};

}  // namespace relaunch
