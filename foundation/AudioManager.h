// AudioManager: the game's sounds by name. Every configured sound gets its own
// audio source under the manager's object; PlayAudio plays one by its clip
// name, the rapid gun-hit sound is thinned out, every button that exists when
// the manager wakes clicks, and the sound switch ("isOpenMusic") mutes both
// mixer groups ("BGM" music, "SFX" effects).
//
// The sound list is scene data; LoadSoundList reads the game's list from
// content/data/Sounds/sounds.json, whose clips are the WAV files beside it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "foundation/MonoSingleton.h"

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  // One configured sound; its clip's name is the sound's name.
  struct Sound {
    eng::AudioClipPtr Clip;
    std::string outPutGroup;  // mixer group: "BGM" or "SFX"
    float volum = 1.0f;       // 0..1
    bool loop = false;
    bool playOnAwake = false;
  };

  // Preference key of the sound switch: 1 on (the default), 0 off.
  static constexpr const char* kOpenMusicKey = "isOpenMusic";
  static constexpr float kOnDb = 0.0f;       // mixer volume of a group that sounds
  static constexpr float kMutedDb = -80.0f;  // mixer volume of a muted group
  // A gun hit is dropped when any sound was asked for less than this before.
  static constexpr float kGunHitInterval = 0.1f;  // seconds of game time
  // The play-request clock stops growing here.
  static constexpr float kPlayIntervalCap = 1.0f;  // seconds of game time
  // The sound every button plays when clicked.
  static constexpr const char* kClickSound = "ClickButton";

  std::vector<Sound> allSounds;                                   // scene data
  std::map<std::string, eng::Handle<eng::AudioSource>> audioDic;  // sound name -> its source
  float playIntervalTime = kPlayIntervalCap;  // seconds since the last request that passed the gun-hit test
  std::string gunHitString = "GunHit";

  // The game's sound list (clips registered from the sound files); empty, with a log line, when unreadable.
  static std::vector<Sound> LoadSoundList(const std::string& listPath = "Sounds/sounds");

  // Registers the instance, gives every button of the scene its click sound.
  void Awake() override;
  // Makes a source per sound, then applies the stored sound switch.
  void Start() override;
  // Advances the play-request clock.
  void Update() override;

  // Plays a sound by name; `interval` is not used. With isWait a sound that
  // still plays is left alone, else it restarts.
  void PlayAudio(const std::string& audioName, float interval, bool isWait);
  // Mutes music and effects.
  static void StopAllAudio();
  // Unmutes music and effects.
  static void OpenAllAudio();

  const char* TypeName() const override { return "AudioManager"; }
};
