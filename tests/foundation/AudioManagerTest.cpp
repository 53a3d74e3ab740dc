// Sounds by name: the game's sound files, the gun-hit throttle, replays, bad
// and duplicated names, click sounds, and the sound switch across launches.
#include "engine/audio/Audio.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/AudioManager.h"
#include "foundation/Music.h"

#include <gtest/gtest.h>

namespace {

// Every clip name the game plays somewhere.
const char* const kGameSounds[] = {"GetMoney", "GunHit", "Buff",       "Debuff", "Attack", "RangeAttack",
                                   "ClickButton", "Merge", "SkinRandom", "Spin", "Fail",   "Success"};

AudioManager* MakeAudio(eng::World& w, std::vector<AudioManager::Sound> sounds = AudioManager::LoadSoundList()) {
  auto* a = w.CreateNode("Audio")->AddComponent<AudioManager>();
  a->allSounds = std::move(sounds);
  w.Step();  // starts: a source per sound
  return a;
}

eng::Button* MakeButton(eng::World& w, const std::string& name) {
  return w.CreateNode(name)->AddComponent<eng::Button>();
}

class AudioManagerTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};
  eng::Audio& audio() { return w.GetService<eng::Audio>(); }
};

TEST_F(AudioManagerTest, EveryGameSoundHasAShortFile) {
  AudioManager* a = MakeAudio(w);
  for (const char* name : kGameSounds) {
    eng::AudioClipPtr clip = eng::AudioClips::Find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_FALSE(clip->file.empty()) << name << " has no sound file";
    auto length = eng::WavLength(clip->file);
    ASSERT_TRUE(length.has_value()) << name;
    EXPECT_GT(*length, 0.0f) << name;
    EXPECT_LT(*length, 2.5f) << name << " is an effect: short";
    EXPECT_TRUE(a->audioDic.count(name)) << name;
  }
}

TEST_F(AudioManagerTest, GunHitIsDroppedRightAfterAnotherSound) {
  AudioManager* a = MakeAudio(w);
  a->PlayAudio("Merge", 0.1f, false);
  w.RunFrames(3);  // 0.05 s
  a->PlayAudio("GunHit", 0.1f, false);
  EXPECT_EQ(audio().PlayCount("GunHit"), 0);
  w.RunFrames(3);  // 0.1 s after the merge: the dropped hit did not restart the clock
  a->PlayAudio("GunHit", 0.1f, false);
  EXPECT_EQ(audio().PlayCount("GunHit"), 1);
  a->PlayAudio("Merge", 0.1f, false);
  EXPECT_EQ(audio().PlayCount("Merge"), 2) << "only the gun hit is thinned out";
}

TEST_F(AudioManagerTest, WaitingPlayLeavesAPlayingSoundAlone) {
  AudioManager* a = MakeAudio(w);
  a->PlayAudio("Spin", 0.1f, false);
  w.RunFrames(10);
  a->PlayAudio("Spin", 0.1f, true);
  EXPECT_EQ(audio().PlayCount("Spin"), 1);
  a->PlayAudio("Spin", 0.1f, false);
  EXPECT_EQ(audio().PlayCount("Spin"), 2) << "without waiting it restarts";
  w.RunSeconds(2.5);
  a->PlayAudio("Spin", 0.1f, true);
  EXPECT_EQ(audio().PlayCount("Spin"), 3) << "a finished sound plays again";
}

TEST_F(AudioManagerTest, UnknownAndDuplicatedNamesAreLoggedAndSkipped) {
  eng::AudioClipPtr merge = eng::AudioClips::Make("Merge", 0.3f);
  eng::AudioClipPtr fail = eng::AudioClips::Make("Fail", 0.9f);
  const int errors = eng::Log::Count(eng::LogLevel::Error);
  AudioManager* a = MakeAudio(w, {{merge, "SFX"}, {merge, "BGM"}, {fail, "SFX"}});
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errors + 1);
  EXPECT_EQ(a->audioDic.size(), 2u);
  EXPECT_EQ(a->audioDic["Merge"]->outputAudioMixerGroup, "SFX") << "the first one stays";
  a->PlayAudio("Fail", 0.1f, false);
  EXPECT_EQ(audio().PlayCount("Fail"), 1) << "sounds after the duplicate still load";
  a->PlayAudio("Nope", 0.1f, false);
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errors + 2);
}

TEST_F(AudioManagerTest, ButtonsPresentAtWakeClick) {
  eng::Button* early = MakeButton(w, "Early");
  early->node()->SetActive(false);  // inactive ones too
  AudioManager* a = MakeAudio(w);
  eng::Button* late = MakeButton(w, "Late");
  (void)a;
  early->node()->SetActive(true);
  early->onClick.Raise();
  EXPECT_EQ(audio().PlayCount("ClickButton"), 1);
  late->onClick.Raise();
  EXPECT_EQ(audio().PlayCount("ClickButton"), 1) << "buttons made later get no click sound";
}

struct SoundSwitch {
  Music* music;
  eng::Button* on;
  eng::Button* off;
};
SoundSwitch MakeSwitch(eng::World& w) {
  eng::Node* n = w.CreateNode("Music");
  eng::Button* on = n->CreateChild("On")->AddComponent<eng::Button>();
  eng::Button* off = n->CreateChild("Off")->AddComponent<eng::Button>();
  Music* m = n->AddComponent<Music>();
  m->changeToOpenButton = on;
  m->changeToCloseButton = off;
  return {m, on, off};
}

TEST(AudioSwitchTest, SoundSwitchMutesBothGroupsAndSurvivesARestart) {
  eng::Harness h;
  {
    eng::World& w = h.world();
    MakeAudio(w);
    SoundSwitch s = MakeSwitch(w);
    w.Step();
    EXPECT_TRUE(s.music->isOpenMusic());
    EXPECT_FALSE(s.on->node()->activeSelf());
    EXPECT_TRUE(s.off->node()->activeSelf());
    s.off->onClick.Raise();
    float db = 0;
    auto& mixer = w.GetService<eng::Audio>().mixer();
    ASSERT_TRUE(mixer.GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    ASSERT_TRUE(mixer.GetFloat("SFX", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_TRUE(s.on->node()->activeSelf());
    EXPECT_FALSE(s.off->node()->activeSelf());
  }
  {
    eng::World& w = h.Relaunch();
    EXPECT_EQ(eng::Prefs::GetInt("isOpenMusic", -1), 0);
    AudioManager* a = MakeAudio(w);
    SoundSwitch s = MakeSwitch(w);
    w.Step();
    auto& audio = w.GetService<eng::Audio>();
    float db = 0;
    ASSERT_TRUE(audio.mixer().GetFloat("SFX", db));
    EXPECT_FLOAT_EQ(db, -80.0f) << "the stored switch is applied at start";
    EXPECT_TRUE(s.on->node()->activeSelf());
    a->PlayAudio("ClickButton", 0.1f, false);
    ASSERT_EQ(audio.PlayCount("ClickButton"), 1) << "sounds are still asked for";
    EXPECT_FALSE(audio.plays().back().audible) << "but silent";
    s.on->onClick.Raise();
    ASSERT_TRUE(audio.mixer().GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_EQ(eng::Prefs::GetInt("isOpenMusic", -1), 1);
  }
}

}  // namespace

TEST_F(AudioManagerTest, AClickBeforeTheSoundsAreMadeIsSilentWithoutAnError) {
  eng::Button* button = MakeButton(w, "Start");
  auto* a = w.CreateNode("Audio")->AddComponent<AudioManager>();
  a->allSounds = AudioManager::LoadSoundList();
  const int errors = eng::Log::Count(eng::LogLevel::Error);
  button->onClick.Raise();  // the scene's first frame: woken, not started
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errors) << eng::Log::LastProblem();
  w.Step();
  button->onClick.Raise();
  EXPECT_EQ(audio().PlayCount("ClickButton"), 1);
}
