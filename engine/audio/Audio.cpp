#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"

namespace fs = std::filesystem;

namespace eng {

// ---------------------------------------------------------------- clips

namespace {
std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}

std::string FindSoundFile(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  const fs::path base = fs::path(Resources::DataFolder()) / path;
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base.string();
  for (const char* ext : {".wav", ".ogg", ".mp3"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::optional<float> WavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
  if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return std::nullopt;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const std::string_view id(reinterpret_cast<char*>(head), 4);
    const uint32_t size = U32(head + 4);
    if (id == "fmt ") {
      if (size < 16) return std::nullopt;
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      const uint16_t format = U16(fmt);
      if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;  // PCM, float, extensible
      byteRate = U32(fmt + 8);
      haveFormat = true;
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
    } else if (id == "data") {
      if (!haveFormat || byteRate == 0) return std::nullopt;
      return static_cast<float>(static_cast<double>(size) / byteRate);
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
    }
  }
  return std::nullopt;
}

AudioClipPtr AudioClips::Register(const std::string& name, const std::string& path, float fallbackLength) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->file = FindSoundFile(path);
  clip->length = fallbackLength;
  if (clip->file.empty()) {
    Log::Warning(Str("sound file '", path, "' for clip '", name, "' not found; the clip is silent"));
  } else if (auto len = WavLength(clip->file)) {
    clip->length = *len;
  }
  AudioClipPtr out = clip;
  Registry()[name] = out;
  return out;
}

AudioClipPtr AudioClips::Make(const std::string& name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void AudioClips::Clear() { Registry().clear(); }

// ---------------------------------------------------------------- mixer

AudioMixer::AudioMixer() {
  volumeDb_.emplace("BGM", 0.0f);
  volumeDb_.emplace("SFX", 0.0f);
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = volumeDb_.find(parameter);
  if (it == volumeDb_.end()) {
    Log::Warning(Str("audio mixer has no exposed parameter '", parameter, "'"));
    return false;
  }
  it->second = db;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto it = volumeDb_.find(parameter);
  if (it == volumeDb_.end()) return false;
  db = it->second;
  return true;
}

bool AudioMixer::HasGroup(std::string_view group) const { return volumeDb_.count(group) > 0; }

float AudioMixer::GroupGain(std::string_view group) const {
  if (group.empty()) return 1.0f;
  auto it = volumeDb_.find(group);
  if (it == volumeDb_.end() || it->second <= kSilentDb) return 0.0f;
  return std::pow(10.0f, it->second / 20.0f);
}

std::vector<std::string> AudioMixer::groups() const {
  std::vector<std::string> out;
  for (auto& [name, db] : volumeDb_) out.push_back(name);
  return out;
}

// ---------------------------------------------------------------- service

Audio::Audio(World& world) { (void)world; }

int Audio::PlayCount(std::string_view clip) const {
  int n = 0;
  for (const AudioPlay& p : plays_) n += p.clip == clip;
  return n;
}

void Audio::Record(AudioPlay play) {
  if (plays_.size() >= kLogCapacity) plays_.pop_front();
  plays_.push_back(std::move(play));
}

// ---------------------------------------------------------------- source

double AudioSource::Now() const { return node() && node()->world() ? world().time().unscaledTime : 0.0; }

bool AudioSource::Sound(const AudioClipPtr& c, float scale, bool oneShot) {
  const std::string who = node() ? node()->name() : std::string();
  if (!c) {
    Log::Warning(Str("audio source on '", who, "' has no clip to play"));
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(Str("audio source on '", who, "' is disabled and cannot play '", c->name, "'"));
    return false;
  }
  Audio& audio = world().GetService<Audio>();
  AudioPlay play;
  play.clip = c->name;
  play.group = outputAudioMixerGroup;
  play.time = Now();
  play.volume = volume * scale;
  play.oneShot = oneShot;
  play.audible = !mute && play.volume > 0.0f && audio.mixer().GroupGain(outputAudioMixerGroup) > 0.0f;
  audio.Record(std::move(play));
  return true;
}

void AudioSource::Play() {
  if (!Sound(clip, 1.0f, false)) return;
  playing_ = true;
  startedAt_ = Now();
}

void AudioSource::Stop() {
  playing_ = false;
  oneShotsEnd_ = -1.0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!Sound(oneShot, volumeScale, true)) return;
  const float rate = std::fabs(pitch);
  const double end = rate > 0.0f ? Now() + oneShot->length / rate : std::numeric_limits<double>::infinity();
  oneShotsEnd_ = std::max(oneShotsEnd_, end);
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  if (now < oneShotsEnd_) return true;
  if (!playing_ || !clip) return false;
  if (loop) return true;
  const float rate = std::fabs(pitch);
  return rate == 0.0f || (now - startedAt_) * rate < clip->length;
}

float AudioSource::time() const {
  if (!playing_ || !clip || !isPlaying()) return 0.0f;
  const double played = (Now() - startedAt_) * std::fabs(pitch);
  if (loop && clip->length > 0.0f) return static_cast<float>(std::fmod(played, clip->length));
  return static_cast<float>(played);
}

void AudioSource::OnEnable() {
  Stop();  // a copy of a playing source starts silent, as a fresh one does
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
