// Audio: sound clips by name, audio sources that play them, and the mixer
// whose two groups (music and effects) the sound switch mutes.
//
// AudioClips is the registry of clips: a name for a sound file under the
// content data folder, with its length in seconds (read from the header of a
// WAV file; other files get a default). Nothing is decoded here.
//
// AudioSource plays a clip through a mixer group. Playback runs on real time,
// as sound does: the game's time scale does not slow or stop it. A source
// that plays on awake starts whenever it becomes enabled; disabling it stops it.
//
// The world's Audio service holds the mixer (groups "BGM" and "SFX", with the
// exposed volume parameters "BGM" and "SFX" in dB; -80 dB is silent) and a
// log of every play, which tests read and the front end turns into sound.
//
// Depends on: Component, World (a per-world service, frame time), Resources
// (the data folder), Log.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eng {

// ---------------------------------------------------------------- clips

struct AudioClip {
  std::string name;
  std::string file;     // absolute path of the sound file; empty when there is none
  float length = 0.0f;  // seconds at pitch 1
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // Length given to clips whose file is not a readable WAV.
  static constexpr float kDefaultLength = 1.0f;  // seconds

  // Registers (or replaces) the clip `name`, read from the data file `path`
  // ("Sounds/Merge"; .wav, .ogg and .mp3 are tried). Its length comes from
  // the WAV header, else `fallbackLength`. A missing file is logged and the
  // clip still registers, silent, so the game runs without its sounds.
  static AudioClipPtr Register(const std::string& name, const std::string& path,
                               float fallbackLength = kDefaultLength);
  // A clip of a known length with no file, not registered (tests, placeholders).
  static AudioClipPtr Make(const std::string& name, float length);
  // The registered clip of that name, or null.
  static AudioClipPtr Find(std::string_view name);
  // Drops every registration (tests).
  static void Clear();
};

// Seconds of sound in a WAV file, from its header; nothing when the file is
// not a PCM or float WAV we can read.
std::optional<float> WavLength(const std::string& file);

// ---------------------------------------------------------------- mixer

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;  // at or below: no sound

  // Groups "BGM" and "SFX" at 0 dB, each exposed under its own name.
  AudioMixer();

  // Sets an exposed parameter in dB; false (with a log line) when there is none of that name.
  bool SetFloat(std::string_view parameter, float db);
  // Reads an exposed parameter into `db`; false when there is none of that name.
  bool GetFloat(std::string_view parameter, float& db) const;
  // True when the mixer has a group of that name.
  bool HasGroup(std::string_view group) const;
  // Linear gain of a group (0 at -80 dB and below). A source with no group
  // plays straight to the output (1); an unknown group is silent (0).
  float GroupGain(std::string_view group) const;
  // The group names.
  std::vector<std::string> groups() const;

 private:
  std::map<std::string, float, std::less<>> volumeDb_;  // exposed parameter == its group's name
};

// ---------------------------------------------------------------- service

// One play, as the log keeps it.
struct AudioPlay {
  std::string clip;
  std::string group;       // mixer group; empty: straight to the output
  double time = 0.0;       // seconds of real frame time since start
  float volume = 1.0f;     // the source's volume times a one-shot's scale
  bool oneShot = false;
  bool audible = false;    // not muted, volume above 0, group not silent
};

class Audio : public Service {
 public:
  // Plays kept in the log; older ones are dropped (a long session plays a lot).
  // The output reads only the newest plays each frame, and a full log of ten
  // thousand took close to a megabyte.
  static constexpr size_t kLogCapacity = 1000;

  explicit Audio(World& world);

  // The game's one mixer.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  // Recent plays, oldest first.
  const std::deque<AudioPlay>& plays() const { return plays_; }
  // How many plays of a clip the log holds.
  int PlayCount(std::string_view clip) const;
  // Empties the log.
  void ClearPlays() { plays_.clear(); }
  // Adds a play (AudioSource calls it).
  void Record(AudioPlay play);

 private:
  AudioMixer mixer_;
  std::deque<AudioPlay> plays_;
};

// ---------------------------------------------------------------- source

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  std::string outputAudioMixerGroup;  // "BGM", "SFX", or empty
  float volume = 1.0f;                // 0..1
  float pitch = 1.0f;                 // playback speed; 0 holds the sound forever
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // Plays the clip from its start (restarting it when it plays).
  void Play();
  // Stops the clip and any one-shots.
  void Stop();
  // Plays a clip over whatever plays, at volume x volumeScale; the source's clip is untouched.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // True while the clip (or a one-shot) is sounding: until its length has
  // passed in real time, or forever while looping.
  bool isPlaying() const;
  // Seconds into the clip (wrapped when looping); 0 when it does not play.
  float time() const;

  // Enabling plays on awake (with a clip); disabling stops.
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "AudioSource"; }

 private:
  double Now() const;
  bool Sound(const AudioClipPtr& c, float scale, bool oneShot);

  bool playing_ = false;
  double startedAt_ = 0.0;     // real seconds when Play ran
  double oneShotsEnd_ = -1.0;  // real seconds when the last one-shot ends
};

}  // namespace eng
