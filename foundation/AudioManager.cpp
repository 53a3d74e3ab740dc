#include "foundation/AudioManager.h"

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {

// A member of an entry read as the fallback's type; another type is logged and
// takes the fallback, where reading it as that type would throw and end the game.
template <class T>
T Member(const nlohmann::json& e, const char* key, T fallback, const std::string& listPath) {
  // A missing key takes the fallback silently; only a value of the wrong type is logged.
  const auto it = e.find(key);
  if (it == e.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return it->get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    // Whole numbers pass as well, so a volume written as 1 is accepted.
    if (it->is_number()) return it->get<float>();
  } else {
    if (it->is_string()) return it->get<std::string>();
  }
  eng::Log::Error(
      eng::Str("sound list ", listPath, ": \"", key, "\" is ", it->dump(), ", not of its type; the default is used"));
  return fallback;
}

}  // namespace

std::vector<AudioManager::Sound> AudioManager::LoadSoundList(const std::string& listPath) {
  std::vector<Sound> out;
  auto text = eng::Resources::LoadText(listPath);
  if (!text) {
    eng::Log::Error(eng::Str("sound list ", listPath, " not found; the game plays no sounds"));
    return out;
  }
  // With exceptions off, broken text yields a discarded value, which fails the is_object test
  // below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
    eng::Log::Error(eng::Str("sound list ", listPath, " is not a {\"sounds\":[...]} record; no sounds"));
    return out;
  }
  // Files are found relative to the list: "audio/list.json" gives "audio/". Without a slash, npos
  // + 1 wraps to 0 and the folder is empty.
  const std::string folder = listPath.substr(0, listPath.find_last_of('/') + 1);
  for (const auto& e : doc["sounds"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      eng::Log::Warning(eng::Str("sound list ", listPath, ": an entry without a name is skipped"));
      continue;
    }
    Sound s;
    const std::string name = e["name"].get<std::string>();
    const std::string file = Member(e, "file", name, listPath);
    s.Clip = eng::AudioClips::Register(name, folder + file);
    // The fallback sets the type Member returns, so it must be a std::string and not a bare
    // literal.
    s.outPutGroup = Member(e, "group", std::string("SFX"), listPath);
    s.volum = Member(e, "volume", 1.0f, listPath);
    s.loop = Member(e, "loop", false, listPath);
    s.playOnAwake = Member(e, "playOnAwake", false, listPath);
    out.push_back(std::move(s));
  }
  return out;
}

void AudioManager::Awake() {
  MonoSingleton<AudioManager>::Awake();
  audioDic.clear();
  // Buttons made later (spawned panels, templates) get no click sound.
  eng::Handle<AudioManager> self(this);
  // The sounds are made at the start: a tap before it (the first frame of the
  // scene) stays silent rather than ask for a sound not there yet.
  for (eng::Button* b : world().FindObjectsOfType<eng::Button>(true))
    b->onClick.Subscribe([self] {
      if (AudioManager* m = self.get(); m && m->state().started) m->PlayAudio(kClickSound, 0.1f, false);
    });
}

void AudioManager::Start() {
  for (const Sound& s : allSounds) {
    if (!s.Clip) {
      eng::Log::Warning("a sound without a clip is skipped");
      continue;
    }
    const std::string& name = s.Clip->name;
    if (audioDic.count(name)) {
      // Two sounds of one name: the first one stays, the rest of the list still loads.
      eng::Log::Error(eng::Str("sound \"", name, "\" is configured twice; the second one is skipped"));
      continue;
    }
    eng::Node* child = node()->CreateChild(name);
    auto* src = child->AddComponent<eng::AudioSource>();
    // Kept off until the clip, group, volume and loop flag are in place.
    src->playOnAwake = false;
    src->clip = s.Clip;
    src->outputAudioMixerGroup = s.outPutGroup;
    src->volume = s.volum;
    src->loop = s.loop;
    src->playOnAwake = s.playOnAwake;
    if (s.playOnAwake) src->Play();
    audioDic[name] = src;
  }
  // With no stored setting the sound is on; a stored value other than 1 mutes it. Sources started
  // above keep playing, so OpenAllAudio brings them back midway.
  if (eng::Prefs::GetInt(kOpenMusicKey, 1) != 1) StopAllAudio();
}

void AudioManager::Update() {
  // The counter stops once it reaches the cap. The cap must not lie below kGunHitInterval, or the
  // gun hit sound could stay blocked.
  if (playIntervalTime < kPlayIntervalCap) playIntervalTime += world().time().deltaTime;
}

void AudioManager::PlayAudio(const std::string& audioName, float interval, bool isWait) {
  (void)interval;
  auto it = audioDic.find(audioName);
  eng::AudioSource* src = it == audioDic.end() ? nullptr : it->second.get();
  if (!src) {
    eng::Log::Error(eng::Str("no sound named \"", audioName, "\""));
    return;
  }
  // The counter is shared: another sound played just before also holds back a gun hit.
  if (audioName == gunHitString && playIntervalTime < kGunHitInterval) return;
  // Without isWait the source is told to play at each call; with it, a sound still playing is left
  // to finish.
  if (!isWait) {
    src->Play();
  } else if (!src->isPlaying()) {
    src->Play();
  }
  // Also reached when isWait left the sound alone, so such a call restarts the interval too.
  playIntervalTime = 0.0f;
}

namespace {
void SetBothGroups(float db) {
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return;
  auto& mixer = w->GetService<eng::Audio>().mixer();
  mixer.SetFloat("BGM", db);
  mixer.SetFloat("SFX", db);
}
}  // namespace

// Neither this nor OpenAllAudio writes the preference that Start reads, so a lasting choice must
// be saved by the caller.
void AudioManager::StopAllAudio() { SetBothGroups(kMutedDb); }

void AudioManager::OpenAllAudio() { SetBothGroups(kOnDb); }
