#include "fuzz/FuzzTargets.h"

namespace fuzz {

const std::vector<Target>& AllTargets() {
  static const std::vector<Target> targets = {
      {"prefs_file", PrefsFile},
      {"data_records", DataRecords},
      {"deadline", Deadline},
      {"table_int", TableInt},
      {"localization_table", LocalizationTable},
      {"level_file", LevelFile},
      {"dinosaur_kinds", DinosaurKinds},
      {"sdk_settings", SdkSettingsFile},
      {"remote_value", RemoteValue},
      {"attribution_text", AttributionText},
      {"arena_table", ArenaTable},
      {"player_name", PlayerName},
      {"roster_text", RosterText},
      {"lineup_table", LineUpTable},
      {"reward_stash", RewardStash},
      {"analytics_state", AnalyticsState},
      {"skin_catalog", SkinCatalog},
      {"panel_layout", PanelLayoutFile},
      {"sound_list", SoundList},
      {"sound_file", SoundFile},
      {"font_list", FontList},
      {"skybox_list", SkyboxList},
  };
  return targets;
}

const Target* FindTarget(const std::string& name) {
  // Compares the characters, since name is a std::string; the match is whole and case-sensitive,
  // so "sound" finds neither "sound_list" nor "sound_file".
  for (const Target& t : AllTargets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzz
