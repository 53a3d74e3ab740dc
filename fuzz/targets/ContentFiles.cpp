// Built-in data files: a level layout, the dinosaur kinds, the localisation
// table, the skin catalogue, a panel layout, the sound list, the font list,
// the sky list.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/DinosaurKinds.h"
#include "content/FontTable.h"
#include "content/LevelData.h"
#include "content/SkinCatalog.h"
#include "content/SkyboxTemplates.h"
#include "content/scene/PanelLayout.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Resources.h"
#include "foundation/AudioManager.h"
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

// The input is a layout file under ui/; every entry it names (and one it does
// not) is laid out in each of the ways the panels use.
int PanelLayoutFile(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  eng::World& world = QuietWorld();
  static const std::string folder = ScratchFolder() + "/content";
  std::error_code ec;
  fs::create_directories(folder + "/ui", ec);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(folder + "/ui/fuzz.json", std::ios::binary | std::ios::trunc) << text;
  std::vector<std::string> keys{"missing"};
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object())
    if (auto nodes = doc.find("nodes"); nodes != doc.end() && nodes->is_object())
      for (auto it = nodes->begin(); it != nodes->end() && keys.size() < 8; ++it) keys.push_back(it.key());

  const std::string before = eng::Resources::DataFolder();
  eng::Resources::SetDataFolder(folder);
  const content::PanelLayout layout("ui/fuzz");
  const content::PanelLayout centred("ui/fuzz", content::PanelLayout::DefaultPivot::Middle);
  eng::Resources::SetDataFolder(before);
  eng::Node* root = world.CreateNode("fuzz layout");
  for (const std::string& key : keys) {
    layout.Place(root, key);
    layout.Picture(root, key, true);
    layout.Photo(root, key);
    layout.Label(root, key, "label");
    layout.Button(root, key, "caption");
    layout.Record(key);
    // What the scene builders do besides: shared entries under other names, parts on one object.
    eng::Node* n = centred.Place(root, key, "named");
    centred.AddImage(n, key, false);
    centred.AddText(n, key, "text", eng::Text::Alignment::MiddleLeft);
    centred.AddCaption(n, key, "caption");
    layout.Sprite(key);
    layout.ColorOf(key, eng::Color(0.0f));
  }
  layout.ReferenceResolution(eng::Vec2(540.0f, 960.0f));
  world.DestroyImmediate(root);
  world.Step();  // lets go of the components that were waiting for their first frame
  return 0;
}

// The input is the sound list (Sounds/sounds.json); what reads is given to the
// game's audio manager, which starts and plays a sound of it.
int SoundList(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  eng::World& world = QuietWorld();
  static const std::string folder = ScratchFolder() + "/content";
  std::error_code ec;
  fs::create_directories(folder + "/Sounds", ec);
  std::ofstream(folder + "/Sounds/fuzz.json", std::ios::binary | std::ios::trunc)
      << std::string(reinterpret_cast<const char*>(data), size);
  const std::string before = eng::Resources::DataFolder();
  eng::Resources::SetDataFolder(folder);
  std::vector<AudioManager::Sound> sounds = AudioManager::LoadSoundList("Sounds/fuzz");
  eng::Resources::SetDataFolder(before);
  for (const AudioManager::Sound& s : sounds)
    if (!s.Clip) __builtin_trap();  // every sound read has its clip, silent at worst
  eng::Node* n = world.CreateNode("AudioManager");
  auto* manager = n->AddComponent<AudioManager>();
  manager->allSounds = std::move(sounds);
  world.Step();
  for (const AudioManager::Sound& s : manager->allSounds)
    if (!manager->audioDic.count(s.Clip->name)) __builtin_trap();  // each name is playable
  if (!manager->allSounds.empty()) manager->PlayAudio(manager->allSounds.front().Clip->name, 0.1f, false);
  world.DestroyImmediate(n);
  world.Step();
  eng::AudioClips::Clear();  // clips register by name: inputs must not pile up
  return 0;
}

// The input is a sound file: its header says how long the clip plays.
int SoundFile(const uint8_t* data, size_t size) {
  static const std::string file = ScratchFolder() + "/fuzz.wav";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(reinterpret_cast<const char*>(data), size);
  if (const std::optional<float> len = eng::WavLength(file))
    if (!(*len >= 0.0f) || !std::isfinite(*len)) __builtin_trap();  // a length read is a real duration
  return 0;
}

// The input is the font list (fonts.json) the window draws texts with.
int FontList(const uint8_t* data, size_t size) {
  QuietWorld();
  const content::FontTable table = content::ReadFontTable(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& [name, index] : table.names)
    if (index < 0 || index >= static_cast<int>(table.fonts.size())) __builtin_trap();  // a name finds its font
  return 0;
}

int SkyboxList(const uint8_t* data, size_t size) {
  QuietWorld();
  const content::SkyboxSet skies = content::ParseSkyboxes(std::string(reinterpret_cast<const char*>(data), size), nullptr);
  for (const auto& sky : skies.all)
    if (!sky) __builtin_trap();
  if (!skies.all.empty() && !skies.Start()) __builtin_trap();  // a list that reads has its start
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
