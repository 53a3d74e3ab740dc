#include "tests/monkey/MonkeyRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>

#include "arena/Arena.h"
#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "rewards/LuckyBoxManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "sdk/SdkSettings.h"
#include "services/GAInitializer.h"
#include "tests/monkey/GameInvariants.h"
#include "tests/monkey/Monkey.h"
#include "tests/monkey/MonkeyScreen.h"

// The sanitizer's death callback exists only in a sanitized build (the header is there either way).
#if defined(__SANITIZE_ADDRESS__)
#define DINO_MONKEY_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DINO_MONKEY_DEATH_CALLBACK 1
#endif
#endif
#ifdef DINO_MONKEY_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// The run that is playing, for the last words of a crash.
const MonkeyRun* playing = nullptr;

// A crash or a sanitizer report ends the process: say which seed and which
// inputs led there first (best effort; the process is going down anyway).
void LastWords() {
  const MonkeyRun* r = playing;
  playing = nullptr;  // once, though both the sanitizer and the abort signal come here
  if (r) std::fprintf(stderr, "%s", r->CrashReport().c_str());
}

extern "C" void OnFatalSignal(int sig) {
  LastWords();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
}  // namespace

MonkeyRun::MonkeyRun(uint64_t seed, double gameSeconds) : seed_(seed), gameSeconds_(gameSeconds) {}

MonkeyRun::~MonkeyRun() = default;

// Each seed plays its own run of videos: most watched to the end, some closed
// early, a few that never open, and now and then a load that fails.
void MonkeyRun::ScriptVideos(eng::World& w) {
  std::mt19937_64 rng(seed_ ^ 0x5eed5eedULL);
  auto& ads = sdk::SdkSettings::Of(w).ads;
  std::uniform_int_distribution<int> roll(0, 99);
  std::uniform_real_distribution<double> seconds(0.5, 4.0);
  for (int i = 0; i < 400; ++i) {
    sdk::VideoShow show;
    const int r = roll(rng);
    show.outcome = r < 75 ? sdk::VideoOutcome::Complete : r < 92 ? sdk::VideoOutcome::ClosedEarly
                                                                : sdk::VideoOutcome::FailToShow;
    show.seconds = seconds(rng);
    ads.shows.push_back(show);
    sdk::VideoLoad load;
    load.fill = roll(rng) >= 10;
    load.seconds = seconds(rng);
    ads.loads.push_back(load);
  }
}

// The save a seed starts from, by the seed's remainder by 3: 1 a fresh data
// folder; 2 a richer one (coins for the shop's coin unlock and purchases, three
// keys, so the lucky boxes open after the first win); 0 that and past the
// arena's first level in group B, so the arena, its form and its board are in
// reach from the first minute.
void MonkeyRun::SeedSave(eng::World& w) {
  if (seed_ % 3 == 1) return;
  w.prefs().SetInt(MCoin::kCoinKey, 20000);
  w.prefs().SetInt("KeysCount", LuckyBoxManager::kMaxKeys);
  if (seed_ % 3 != 0) return;
  w.prefs().SetInt(GAInitializer::kAbValuePrefKey, 1);
  w.prefs().SetInt(LevelManager::LevelKey, Arena::kOfferedFromLevel);
  w.prefs().SetInt(LevelManager::LevelTextStringKey, Arena::kOfferedFromLevel + 1);
}

std::string MonkeyRun::StateLine() const {
  std::ostringstream s;
  s << "state: phase " << static_cast<int>(GameSettings::GameProcess()) << (Arena::isArena ? ", arena" : "")
    << ", time scale " << harness_->world().time().timeScale;
  if (GameSettings::isInstanceAlive() && GameSettings::instance()->isPause) s << ", paused";
  if (DinosaurCtr::isInstanceAlive()) {
    const DinosaurCtr* ctr = DinosaurCtr::instance();
    s << ", merge phase " << ctr->startSelect << ", fighting " << ctr->startFighting << ", over " << ctr->battleOver
      << ", living own " << ctr->_selfCount << ", living enemies " << ctr->_enemyCount;
    auto units = [&s](const char* side, const std::vector<eng::Handle<Dinosaur>>& list) {
      s << "\n  " << side << ":";
      for (const auto& h : list) {
        const Dinosaur* d = h.get();
        if (!d) {
          s << " (gone)";
          continue;
        }
        const eng::Vec3 p = d->node()->position();
        s << " " << d->node()->name() << (d->isDied ? " dead" : "") << (d->node()->activeInHierarchy() ? "" : " inactive")
          << " hp " << d->_currentHp << " at (" << p.x << "," << p.y << "," << p.z << ")"
          << (d->target.get() ? " targets " + d->target->node()->name() : std::string(" no target")) << ";";
      }
    };
    units("own units", ctr->allSelfDinosaur);
    units("enemies", ctr->allEnemies);
  } else {
    s << ", no board controller";
  }
  return s.str();
}

void MonkeyRun::Fail(const std::string& what) {
  if (!failure_.empty()) return;
  eng::World& w = harness_->world();
  std::ostringstream s;
  s << "monkey seed " << seed_ << " failed at frame " << frames_ << " (" << frames_ * kFrameSeconds
    << " s game time, phase " << static_cast<int>(GameSettings::GameProcess()) << ", level index "
    << eng::Prefs::GetInt(LevelManager::LevelKey, 0) << ", scene " << w.activeSceneName() << "):\n"
    << what << (what.empty() || what.back() != '\n' ? "\n" : "") << "on the screen now:";
  for (const ScreenReader::Spot& c : ScreenReader(w).Controls()) s << " " << c.name;
  s << "\n" << StateLine() << "\n" << ScreenReader(w).Describe() << "\nlast inputs (oldest first):\n"
    << (monkey_ ? monkey_->trail().Dump() : std::string("  none\n"))
    << "replay: DINO_MONKEY_SEED=" << seed_ << " build/debug/test_monkey --gtest_filter=MonkeyReplay.*\n";
  failure_ = s.str();
  throw Stop{};
}

std::string MonkeyRun::ErrorLines() const {
  std::ostringstream out;
  for (const char* name : {"/log.txt.1", "/log.txt"}) {
    std::ifstream f(harness_->dataFolder() + name);
    std::string line;
    while (std::getline(f, line))
      if (line.find("[error]") != std::string::npos) out << "  " << line << "\n";
  }
  return out.str();
}

void MonkeyRun::CheckErrorLog() {
  if (eng::Log::Count(eng::LogLevel::Error) == errorsAtStart_) return;
  Fail("a line at error level:\n" + ErrorLines());
}

void MonkeyRun::CheckMergePhaseEnd() {
  ++mergePhases_;
  std::string broken = GameInvariants::Counters() + GameInvariants::Roster();
  lastRoster_ = GameInvariants::StoredRoster();
  if (!broken.empty()) Fail("after merge phase " + std::to_string(mergePhases_) + ":\n" + broken);
}

// Any move of the game's state that a control or the game's own flow makes:
// a phase assignment, entering or leaving the arena, a battle starting or ending.
void MonkeyRun::NoteProgress() {
  const bool arena = Arena::isArena;
  bool selecting = false, fighting = false, over = false;
  if (DinosaurCtr::isInstanceAlive()) {
    DinosaurCtr* ctr = DinosaurCtr::instance();
    selecting = ctr->startSelect;
    fighting = ctr->startFighting;
    over = ctr->battleOver;
  }
  if (wasSelecting_ && !selecting && fighting) CheckMergePhaseEnd();
  if (arena && !wasArena_) ++arenaVisits_;
  const bool moved = phaseEvents_ != seenPhaseEvents_ || arena != wasArena_ || fighting != wasFighting_ ||
                     over != wasOver_;
  if (moved) lastProgress_ = frames_;
  if (std::string bad = MonkeyScreen(harness_->world(), seed_); !bad.empty()) Fail("screen check:\n" + bad);
  if ((moved || selecting != wasSelecting_) && monkey_)
    monkey_->NoteGame("phase " + std::to_string(static_cast<int>(GameSettings::GameProcess())) + (arena ? ", arena" : "") +
                      (selecting ? ", merge phase" : "") + (fighting ? ", battle" : "") + (over ? ", decided" : ""));
  phaseChanges_ += phaseEvents_ - seenPhaseEvents_;
  seenPhaseEvents_ = phaseEvents_;
  wasSelecting_ = selecting;
  wasFighting_ = fighting;
  wasOver_ = over;
  wasArena_ = arena;
  highestLevel_ = std::max(highestLevel_, LevelManager::TextShowLevelCount());
}

void MonkeyRun::StepAndCheck() {
  harness_->world().Step(kFrameSeconds);
  ++frames_;
  if (frames_ == stopAt_) Fail("stopped at frame " + std::to_string(stopAt_) + " (DINO_MONKEY_STOP_AT) to look at the screen");
  CheckErrorLog();
  NoteProgress();
  if (frames_ % 60 == 0)
    if (std::string broken = GameInvariants::Counters(); !broken.empty()) Fail(broken);
  const double still = static_cast<double>(frames_ - lastProgress_) * kFrameSeconds;
  if (still > kIdleSeconds + kFindWaySeconds)
    Fail("soft-lock: nothing moved the phase for " + std::to_string(static_cast<int>(still)) + " s, the last " +
         std::to_string(static_cast<int>(kFindWaySeconds)) + " s of them spent tapping every visible control");
}

std::string MonkeyRun::Play() {
  const auto wallStart = std::chrono::steady_clock::now();
  eng::Log::SetThreshold(eng::LogLevel::Warning);
  errorsAtStart_ = eng::Log::Count(eng::LogLevel::Error);
  harness_ = std::make_unique<eng::Harness>([this](eng::World& w) {
    ScriptVideos(w);
    SeedSave(w);
    content::Boot(w);
  });
  eng::World& w = harness_->world();
  playing = this;
#ifdef DINO_MONKEY_DEATH_CALLBACK
  __sanitizer_set_death_callback(&LastWords);
#endif
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(sig, &OnFatalSignal);
  std::printf("monkey seed %llu starts\n", static_cast<unsigned long long>(seed_));
  std::fflush(stdout);
  const auto sub = GameSettings::OnGameSettingChanged.Subscribe([this](bool) { ++phaseEvents_; });
  if (const char* stop = std::getenv("DINO_MONKEY_STOP_AT"); stop && *stop) stopAt_ = std::strtol(stop, nullptr, 10);
  const char* trail = std::getenv("DINO_MONKEY_TRAIL");
  Monkey monkey(w, seed_, [this] { StepAndCheck(); },
                trail && *trail ? std::strtoul(trail, nullptr, 10) : InputTrail::kCapacity);
  monkey_ = &monkey;
  const long endFrame = static_cast<long>(gameSeconds_ / kFrameSeconds);
  try {
    if (!w.RunUntil([&] { return w.activeScene() == content::kGameSceneIndex; }, 10.0))
      Fail("the game scene did not come within 10 s");
    lastProgress_ = frames_;
    while (frames_ < endFrame) {
      const double still = static_cast<double>(frames_ - lastProgress_) * kFrameSeconds;
      if (still > kIdleSeconds) monkey.ActPurposefully();
      else monkey.Act();
    }
    if (std::string broken = GameInvariants::Counters(); !broken.empty()) Fail("at the end:\n" + broken);
    CheckErrorLog();
  } catch (const Stop&) {
  } catch (const std::exception& e) {
    try {
      Fail(std::string("an exception left the frame: ") + e.what());
    } catch (const Stop&) {
    }
  }
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(sig, SIG_DFL);
#ifdef DINO_MONKEY_DEATH_CALLBACK
  __sanitizer_set_death_callback(nullptr);
#endif
  playing = nullptr;
  GameSettings::OnGameSettingChanged.Unsubscribe(sub);
  tapped_ = monkey.tapped();
  monkey_ = nullptr;
  harness_.reset();
  wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return failure_;
}

std::string MonkeyRun::CrashReport() const {
  std::ostringstream s;
  s << "monkey seed " << seed_ << " crashed at frame " << frames_ << "; last inputs (oldest first):\n"
    << (monkey_ ? monkey_->trail().Dump() : std::string("  none\n")) << "replay: DINO_MONKEY_SEED=" << seed_
    << " build/debug/test_monkey --gtest_filter=MonkeyReplay.*\n";
  return s.str();
}

std::string MonkeyRun::Summary() const {
  std::ostringstream s;
  s << "monkey seed " << seed_ << ": " << frames_ << " frames, " << frames_ * kFrameSeconds << " s game time, "
    << wallSeconds_ << " s wall; " << phaseChanges_ << " phase changes, " << mergePhases_
    << " merge phases checked, " << arenaVisits_ << " arena visits, displayed level reached " << highestLevel_
    << "; stored roster at the last check: " << (lastRoster_.empty() ? "none" : lastRoster_) << "; "
    << tapped_.size() << " controls tapped:";
  for (const std::string& name : tapped_) s << " " << name;
  return s.str();
}
