// AudioOut: the engine's sounds through SDL2_mixer. Each frame it plays the
// new entries of the Audio service's play log once (effects, one-shots) and
// keeps a looping channel for every looping source that plays (music),
// stopping it when the source stops. Volume is the source's volume times
// its mixer group's gain, so the sound switch's -80 dB silences a group,
// loops included. Without an audio device the game runs silent, with one
// log line. Depends on: the engine's Audio (clips, sources, mixer).
#pragma once

#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/World.h"

struct Mix_Chunk;

namespace app {

class AudioOut {
 public:
  // Opens the audio device; false (and silence from then on) when there is none.
  bool Init();
  void Shutdown();
  // Plays what the world started since the last call and follows its loops.
  void Update(eng::World& world);

 private:
  struct Loop {
    int channel = -1;
    std::string clip;
    bool seen = false;  // still playing this frame
  };
  Mix_Chunk* Chunk(const std::string& file);
  // 0..128 for Mix_Volume.
  static int MixVolume(float volume);

  bool open_ = false;
  double lastTime_ = -1.0;  // time of the newest play handled ...
  size_t atLastTime_ = 0;   // ... and how many plays of that time were handled
  std::map<std::string, Mix_Chunk*> chunks_;   // by file; null: would not load
  std::map<const eng::AudioSource*, Loop> loops_;
};

}  // namespace app
