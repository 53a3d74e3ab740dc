// Audio sources on real time, the mixer's mute, the play log and WAV lengths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/Engine.h"

using namespace eng;

namespace {
class AudioFixture : public ::testing::Test {
 protected:
  AudioSource* Source(const std::string& clipName, float length, const std::string& group) {
    auto* s = world.CreateNode(clipName)->AddComponent<AudioSource>();
    s->clip = AudioClips::Make(clipName, length);
    s->outputAudioMixerGroup = group;
    return s;
  }
  World world{World::Options::InMemory()};
  Audio& audio = world.GetService<Audio>();
};

// A mono 16-bit PCM WAV of `samples` samples at `rate` Hz, with an extra chunk before the data.
void WriteWav(const std::string& path, uint32_t rate, uint32_t samples) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = samples * 2;
  f.write("RIFF", 4);
  u32(36 + 10 + data);
  f.write("WAVE", 4);
  f.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("LIST", 4);
  u32(1);  // odd size: one pad byte follows
  f.write("xx", 2);
  f.write("data", 4);
  u32(data);
  for (uint32_t i = 0; i < samples; ++i) u16(0);
}
}  // namespace

TEST_F(AudioFixture, PlaysForItsLengthInRealTimeEvenWhenTheGameIsPaused) {
  AudioSource* merge = Source("Merge", 0.5f, "SFX");
  world.time().timeScale = 0.0f;
  merge->Play();
  world.RunSeconds(0.4);
  EXPECT_TRUE(merge->isPlaying());
  world.RunSeconds(0.2);
  EXPECT_FALSE(merge->isPlaying());
  merge->loop = true;
  merge->Play();
  world.RunSeconds(2.0);
  EXPECT_TRUE(merge->isPlaying());
  merge->Stop();
  EXPECT_FALSE(merge->isPlaying());
}

TEST_F(AudioFixture, MutedGroupStillRecordsPlaysButSilent) {
  AudioSource* music = Source("Theme", 30.0f, "BGM");
  AudioSource* hit = Source("GunHit", 0.2f, "SFX");
  ASSERT_TRUE(audio.mixer().SetFloat("SFX", AudioMixer::kSilentDb));
  EXPECT_FALSE(audio.mixer().SetFloat("Master", 0.0f));
  world.RunFrames(3);
  hit->Play();
  music->Play();
  ASSERT_EQ(audio.plays().size(), 2u);
  EXPECT_EQ(audio.plays()[0].clip, "GunHit");
  EXPECT_EQ(audio.plays()[0].group, "SFX");
  EXPECT_NEAR(audio.plays()[0].time, 3.0 / 60.0, 1e-9);
  EXPECT_FALSE(audio.plays()[0].audible);
  EXPECT_TRUE(audio.plays()[1].audible);
  float db = 1.0f;
  ASSERT_TRUE(audio.mixer().GetFloat("SFX", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(audio.mixer().GroupGain("SFX"), 0.0f);
  EXPECT_EQ(audio.mixer().GroupGain("BGM"), 1.0f);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnEnableAndDisablingStops) {
  AudioSource* s = Source("Theme", 30.0f, "BGM");
  s->loop = true;
  s->node()->SetActive(false);
  s->node()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio.PlayCount("Theme"), 1);
  s->node()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // a disabled source cannot play
  EXPECT_EQ(audio.PlayCount("Theme"), 1);
}

TEST_F(AudioFixture, OneShotLeavesTheClipAndCountsAsPlaying) {
  AudioSource* s = Source("Attack", 0.3f, "SFX");
  s->PlayOneShot(AudioClips::Make("RangeAttack", 0.5f), 0.5f);
  EXPECT_EQ(s->clip->name, "Attack");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio.plays().back().volume, 0.5f);
  EXPECT_TRUE(audio.plays().back().oneShot);
  world.RunSeconds(0.6);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioClips, LengthComesFromTheWavHeader) {
  World world{World::Options::InMemory()};
  const std::string wav = world.dataFolder() + "/tone.wav";
  WriteWav(wav, 8000, 4000);
  EXPECT_FLOAT_EQ(WavLength(wav).value_or(-1.0f), 0.5f);
  const std::string text = world.dataFolder() + "/tone.txt";
  std::ofstream(text) << "not a sound";
  EXPECT_FALSE(WavLength(text).has_value());
  EXPECT_FALSE(WavLength(world.dataFolder() + "/missing.wav").has_value());

  AudioClipPtr silent = AudioClips::Register("Nothing", "Sounds/NoSuchSound", 0.25f);
  EXPECT_EQ(AudioClips::Find("Nothing"), silent);
  EXPECT_TRUE(silent->file.empty());
  EXPECT_EQ(silent->length, 0.25f);
  AudioClips::Clear();
  EXPECT_EQ(AudioClips::Find("Nothing"), nullptr);
}
