// Fuzz targets: one entry per reader of outside input (stored text, data files,
// SDK settings, remote values, attribution text). Each drives the game's real
// reading code on the input's bytes and must never crash, hang or trip a
// sanitizer, whatever the bytes are.
//
// The same entries serve two builds: the libFuzzer programs (DINO_FUZZ=ON, clang)
// and the ordinary test suite, which replays the seed corpus and every input
// that ever failed (fuzz/corpus/<name>/, fuzz/regressions/<name>/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Reads one input; returns 0 (libFuzzer's convention).
using TargetFn = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder name under fuzz/corpus and fuzz/regressions
  TargetFn run;
};

// Every target, in a fixed order.
const std::vector<Target>& AllTargets();
// The target of that name, or null.
const Target* FindTarget(const std::string& name);

// The targets themselves (fuzz/targets/*.cpp).
int PrefsFile(const uint8_t* data, size_t size);
int DataRecords(const uint8_t* data, size_t size);
int Deadline(const uint8_t* data, size_t size);
int TableInt(const uint8_t* data, size_t size);
int LocalizationTable(const uint8_t* data, size_t size);
int LevelFile(const uint8_t* data, size_t size);
int DinosaurKinds(const uint8_t* data, size_t size);
int SdkSettingsFile(const uint8_t* data, size_t size);
int RemoteValue(const uint8_t* data, size_t size);
int AttributionText(const uint8_t* data, size_t size);
int ArenaTable(const uint8_t* data, size_t size);
int PlayerName(const uint8_t* data, size_t size);
int RosterText(const uint8_t* data, size_t size);
int LineUpTable(const uint8_t* data, size_t size);
int RewardStash(const uint8_t* data, size_t size);
int AnalyticsState(const uint8_t* data, size_t size);
int SkinCatalog(const uint8_t* data, size_t size);
int PanelLayoutFile(const uint8_t* data, size_t size);
int SoundList(const uint8_t* data, size_t size);
// A sound file's header (eng::WavLength): any length it reads is finite and not negative.
int SoundFile(const uint8_t* data, size_t size);
int FontList(const uint8_t* data, size_t size);
// The sky list (skyboxes.json) as the game scene reads it: the start names a sky of the list.
int SkyboxList(const uint8_t* data, size_t size);

}  // namespace fuzz
