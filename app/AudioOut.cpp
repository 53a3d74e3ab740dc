#include "app/AudioOut.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace app {

namespace {
constexpr int kChannels = 32;  // sounds at once; more are dropped

// Every enabled audio source on an active object.
void Sources(const eng::Node& n, std::vector<eng::AudioSource*>& out) {
  if (!n.activeSelf() || n.destroyed()) return;
  for (auto& e : n.entries())
    if (auto* s = dynamic_cast<eng::AudioSource*>(e.comp.get()); s && s->enabled() && !s->state().destroyed)
      out.push_back(s);
  for (auto& c : n.children()) Sources(*c, out);
}
}  // namespace

bool AudioOut::Init() {
  // The sound libraries print a screenful of their own while they look for a
  // device that is not there; our one log line below says it instead.
  const int savedStderr = dup(STDERR_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The subsystem stays up: shutting it down after a failed open can block
    // for a tenth of a second on some sound servers, right before the first
    // frame. SDL_Quit takes it down with the rest.
    failure = Mix_GetError();
  }
  if (savedStderr >= 0) {
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
  if (devNull >= 0) close(devNull);
  if (!failure.empty()) {
    eng::Log::Info(eng::Str("no audio device (", failure, "): the game runs silent"));
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

void AudioOut::Shutdown() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  chunks_.clear();
  loops_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

int AudioOut::MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* AudioOut::Chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) eng::Log::Warning(eng::Str("sound ", file, " did not load: ", Mix_GetError()));
  chunks_[file] = c;
  return c;
}

void AudioOut::Update(eng::World& world) {
  if (!open_) return;
  eng::Audio& audio = world.GetService<eng::Audio>();
  const eng::AudioMixer& mixer = audio.mixer();

  // ---- loops: one channel per looping source that plays ----
  std::vector<eng::AudioSource*> sources;
  for (auto& root : world.roots()) Sources(*root, sources);
  for (auto& [src, loop] : loops_) loop.seen = false;
  std::set<std::string> looping;  // clips the loops below sound
  for (eng::AudioSource* s : sources) {
    if (!s->loop || !s->clip || s->clip->file.empty() || !s->isPlaying()) continue;
    looping.insert(s->clip->name);
    const float gain = s->mute ? 0.0f : s->volume * mixer.GroupGain(s->outputAudioMixerGroup);
    Loop& loop = loops_[s];
    if (loop.channel >= 0 && loop.clip != s->clip->name) {
      Mix_HaltChannel(loop.channel);
      loop.channel = -1;
    }
    if (loop.channel < 0 || !Mix_Playing(loop.channel)) {
      Mix_Chunk* chunk = Chunk(s->clip->file);
      loop.channel = chunk ? Mix_PlayChannel(-1, chunk, -1) : -1;
      loop.clip = s->clip->name;
    }
    if (loop.channel >= 0) Mix_Volume(loop.channel, MixVolume(gain));
    loop.seen = true;
  }
  for (auto it = loops_.begin(); it != loops_.end();) {
    if (!it->second.seen) {
      if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
      it = loops_.erase(it);
    } else {
      ++it;
    }
  }

  // ---- new plays in the log, once each ----
  // Plays are in time order; those after the newest handled one are new, and
  // of the plays at that same time, those past the count already handled.
  const auto& plays = audio.plays();
  size_t first = plays.size();
  size_t sameTime = 0;
  while (first > 0) {
    const eng::AudioPlay& p = plays[first - 1];
    if (p.time < lastTime_) break;
    if (p.time == lastTime_) ++sameTime;
    --first;
  }
  // first..end are at or after lastTime_; skip the ones at lastTime_ handled before.
  size_t skip = std::min(sameTime, atLastTime_);
  for (size_t i = first; i < plays.size(); ++i) {
    const eng::AudioPlay& p = plays[i];
    if (p.time == lastTime_ && skip > 0) {
      --skip;
      continue;
    }
    if (p.time != lastTime_) {
      lastTime_ = p.time;
      atLastTime_ = 0;
    }
    ++atLastTime_;
    if (!p.audible) continue;
    if (!p.oneShot && looping.count(p.clip)) continue;  // a loop's start: its channel plays it
    eng::AudioClipPtr clip = eng::AudioClips::Find(p.clip);
    if (!clip || clip->file.empty()) continue;
    Mix_Chunk* chunk = Chunk(clip->file);
    if (!chunk) continue;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(p.volume * mixer.GroupGain(p.group)));
  }
}

}  // namespace app
