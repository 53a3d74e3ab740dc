// window_bench: the window program's frame times and memory, measured
// through the real front end (SDL2 window, OpenGL drawing, present) under
// whatever display there is (Xvfb with Mesa's software renderer in the tests).
// A scene is set up as the game reaches it, then shown for a fixed number of
// frames, each stepped with one World::Step of 1/60 s and drawn as fast as
// the renderer goes (no vsync, no pacing):
//   home      the home screen of level 1, idle
//   run       level 30's road with 60 bullets in flight (four a frame, 15 frames each)
//   battle    a 15 against 15 battle on the board, the camera over it as the road's end sends it
//   arena     an arena fight of fifteen units against the match's army, from the arena button and the start
//             button, counted while it lasts (at least half the frames asked for)
//   level1    level 1 played by the scripted player through the pointer, from the boot to the next home screen
//   campaign  the campaign played the same way from a fresh save, level after level (--levels N, 53 by default)
// After each level cleared it prints the resident memory and, with glibc, the
// heap: the bytes in use and the bytes it holds (in use, free inside it, and
// its large blocks), which tells live growth from pages the heap keeps.
// It prints the frame-time median, 99th percentile and maximum (ms) and the
// resident memory (now and peak, MB), and fails (exit 1) when the scene did
// not happen as claimed (no bullets in flight, the battle over or off the
// screen, the level not cleared), when the drawing uploaded meshes every
// frame, or when a limit given is passed:
//   window_bench SCENE [--frames N] [--levels N] [--max-frame-ms X] [--max-peak-mb Y] [--max-growth-percent Z]
//                [--shot FILE.png] [--growth-from L] [the game's options: --size WxH, --data-dir DIR, --seed N]
// --shot writes a frame of home, run, battle or arena, a third of the way
// through the counted ones, as a PNG, to compare the look before and after a
// change to the drawing (the scenes play the same each time).
// The growth is that of the resident memory after level L (10 by default) to
// after the last level played (level 53 at most).
// The frames of the first second of each scene and level (the scene's set-up)
// are left out of every figure.
// Its source is a .cc file so the game program's glob (app/*.cpp) leaves it out.
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/FrameTimes.h"
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/ShotKit.h"
#include "arena/Arena.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "merge/LevelInfo.h"
#include "merge/StartFight.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "runner/Bullet.h"
#include "runner/LevelUpControl.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"
#include "testkit/ScriptedPlayer.h"
#include "testkit/RosterSeed.h"
#include "testkit/Touch.h"

namespace {

constexpr int kWarmUpFrames = 60;  // the first second of a scene or level

struct Limits {
  double maxFrameMs = 0.0, maxPeakMb = 0.0, maxGrowthPercent = 0.0;  // 0: none
  int growthFrom = 10;                                                // the level the growth is measured from
};

// The heap's figures in MB, "" where the C library gives none.
std::string HeapFigures() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  char out[160];
  std::snprintf(out, sizeof out, "; heap in use %.1f MB, held %.1f MB (%.1f MB free inside it)",
                static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0,
                static_cast<double>(m.arena + m.hblkhd) / 1048576.0, static_cast<double>(m.fordblks) / 1048576.0);
  return out;
#else
  return "";
#endif
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "window_bench: %s\n", why.c_str());
  return 1;
}

void Tap(eng::World& w, glm::vec2 p) {
  testkit::Touch finger(w);
  finger.Tap(p, 0);
  finger.Run();
}

// The fight's units alive, and how many of them stand inside the camera's view.
std::pair<int, int> UnitsOnScreen(eng::World& w) {
  // The camera the board's screen points go through (the arena has its own).
  const eng::Camera* cam = ToolsManager::Instance() ? ToolsManager::Instance()->currentCam.get() : nullptr;
  if (!cam) cam = eng::Camera::main(w);
  int alive = 0, seen = 0;
  for (Dinosaur* d : w.FindObjectsOfType<Dinosaur>(false)) {
    if (!d->node()->activeInHierarchy() || d->isDied) continue;
    ++alive;
    if (!cam) continue;
    const glm::vec3 s = cam->WorldToScreenPoint(d->node()->position());
    seen += s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= static_cast<float>(cam->pixelWidth()) &&
                    s.y <= static_cast<float>(cam->pixelHeight())
                ? 1
                : 0;
  }
  return {alive, seen};
}

int BulletsInFlight(eng::World& w) {
  int n = 0;
  for (Bullet* b : w.FindObjectsOfType<Bullet>(true)) n += b->node()->activeInHierarchy() ? 1 : 0;
  return n;
}

void HeavyFire(Weapon* gun) {
  gun->type = Weapon::WeaponType::doubleDualGun;
  gun->attackRate = 0.0f;
  gun->attackDistance = 0.255f;
}

std::vector<std::string> Army(int ground, int dragons, int level) {
  std::vector<std::string> out;
  for (int i = 0; i < ground; ++i) out.push_back("Dinosaur" + std::to_string(level));
  for (int i = 0; i < dragons; ++i) out.push_back("FlyDinosaur" + std::to_string(level));
  return out;
}

void PlaceArmies(eng::World& world) {
  const auto own = Army(10, 5, 6);
  auto& cells = GridManager::instance()->allGrids;
  for (size_t i = 0; i < own.size() && i < cells.size(); ++i) {
    const bool fly = own[i].rfind("FlyDinosaur", 0) == 0;
    DinosaurCtr::instance()->CreateDinosaur(std::stoi(own[i].substr(fly ? 11 : 8)), cells[i].get(), fly, false);
  }
  eng::Node* holder = GridManager::instance()->floor->child(1);
  while (holder->childCount() > 0) world.DestroyImmediate(holder->child(holder->childCount() - 1));
  const auto slots = LevelInfo::DefaultPositions();
  const auto enemies = Army(10, 5, 6);
  for (size_t i = 0; i < enemies.size(); ++i) {
    eng::Node* n = world.Instantiate(enemies[i], holder);
    n->SetLocalPosition(slots[i]);
    n->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    n->GetComponent<Dinosaur>()->ChangeSelfToEnemy();
  }
}

bool TapNamed(eng::World& w, eng::Node* n) {
  auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return false;
  Tap(w, rt->screenRect().center());
  return true;
}

// Processor seconds the whole process has used, every thread (the software renderer's too).
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The counted frames' times and what their drawing sent.
struct Counted {
  app::FrameTimeSteps busy, draw, present;  // ms
  app::GpuCounts gpu;                       // summed
  app::Resident resident;                   // at the last counted frame, with the window still open
  std::string heap;                         // the heap's figures then
};

// cpuMs: processor time per counted frame, all threads; steadier than the frame times on a busy machine.
void Report(const std::string& scene, const app::Options& o, const Counted& c, double cpuMs) {
  const app::Spread s = c.busy.Summary();
  const app::Resident& r = c.resident;
  std::printf("window bench \"%s\" at %dx%d: %zu frames; ms per frame: median %.2f, p90 %.2f, p99 %.2f, max %.2f; "
              "processor %.2f ms a frame; resident %.1f MB, peak %.1f MB%s\n",
              scene.c_str(), o.width, o.height, s.count, s.median, s.p90, s.p99, s.max, cpuMs, r.nowMb, r.peakMb,
              c.heap.c_str());
  const double n = std::max<double>(1.0, static_cast<double>(c.busy.size()));
  std::printf("  median drawing %.2f ms, present %.2f ms; a frame: %.1f draws, %.0f vertices, %.1f uploads "
              "(%.1f KB), %.2f mesh buffer uploads\n",
              c.draw.Summary().median, c.present.Summary().median, static_cast<double>(c.gpu.draws) / n,
              static_cast<double>(c.gpu.vertices) / n, static_cast<double>(c.gpu.uploads) / n,
              static_cast<double>(c.gpu.uploadBytes) / n / 1024.0, static_cast<double>(c.gpu.meshUploads) / n);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  app::UseOneHeap();
  const std::string scene = argc > 1 ? argv[1] : "";
  if (scene != "home" && scene != "run" && scene != "battle" && scene != "arena" && scene != "level1" &&
      scene != "campaign") {
    std::fprintf(stderr, "usage: window_bench home|run|battle|arena|level1|campaign [--frames N] [--levels N] "
                         "[--max-frame-ms X] [--max-peak-mb Y] [--max-growth-percent Z] [--shot FILE.png] "
                         "[--growth-from L] [the game's options]\n");
    return 2;
  }
  int frames = 600, levels = LevelManager::kLevelTemplateCount;
  Limits limits;
  std::string shotFile;
  std::vector<char*> rest{argv[0]};
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&](double& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      out = std::strtod(argv[++i], &end);
      return end && *end == '\0' && out > 0.0;
    };
    double v = 0.0;
    if (a == "--frames" || a == "--levels") {
      if (!number(v)) return Fail(a + " wants a positive number");
      (a == "--frames" ? frames : levels) = static_cast<int>(v);
    } else if (a == "--max-frame-ms") {
      if (!number(limits.maxFrameMs)) return Fail(a + " wants a positive number");
    } else if (a == "--max-peak-mb") {
      if (!number(limits.maxPeakMb)) return Fail(a + " wants a positive number");
    } else if (a == "--shot") {
      if (i + 1 >= argc) return Fail(a + " wants a file name");
      shotFile = argv[++i];
    } else if (a == "--max-growth-percent") {
      if (!number(limits.maxGrowthPercent)) return Fail(a + " wants a positive number");
    } else if (a == "--growth-from") {
      if (!number(v)) return Fail(a + " wants a level, 1 or more");
      limits.growthFrom = static_cast<int>(v);
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!shotFile.empty() && (scene == "level1" || scene == "campaign"))
    return Fail("--shot takes a frame of a fixed scene: home, run, battle or arena");
  const auto parsed = app::shot::ParseAfter(static_cast<int>(rest.size()), rest.data(), 0);
  if (!parsed) return 2;
  app::Options o = *parsed;
  const bool ownSave = o.dataDir.empty();
  if (ownSave) {
    // A fresh save of its own, so a player's progress neither shapes nor takes the run.
    const auto dir = std::filesystem::temp_directory_path() / ("window_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    o.dataDir = dir.string();
  }
  eng::Log::SetThreshold(eng::LogLevel::Error);
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  world.prefs().SetInt("FirstTip", 1);

  Counted counted;            // the frames that count
  app::FrameTimeSteps& times = counted.busy;
  int shown = 0;              // frames shown so far
  int since = 0;              // frames since the scene or level began
  bool ok = true;
  std::string problem;
  std::function<bool()> step;

  const bool played = scene == "level1" || scene == "campaign";
  std::unique_ptr<testkit::ScriptedPlayer> player;
  std::vector<double> residentByLevel;
  double peakSeenMb = 0.0;  // the highest peak read during the run
  int levelsCleared = 0, lastLevel = -1, lastScene = -1;
  long levelMostVertices = 0;  // the most vertices a frame of the level drew: the renderer's working memory follows it
  std::string levelMostAt;     // where the level's frame of the most vertices was
  int homeFrames = 0;          // frames on the home screen in a row
  Weapon* gun = nullptr;
  int bulletFrames = 0;
  long bulletSum = 0;
  long unitsAlive = 0, unitsSeen = 0;  // the fight's units over the counted frames, and those on the screen

  if (played) {
    // The whole way through the window: the boot, the loading screen, the levels.
    app::BootGame(world);
    player = std::make_unique<testkit::ScriptedPlayer>(world, 7);
    player->videoChance = 0.0;  // a video's stand-in waits in real time
    const int goal = scene == "level1" ? 1 : levels;
    step = [&, goal] {
      player->Step();
      ++since;
      if (world.activeScene() != lastScene) {
        lastScene = world.activeScene();
        since = 0;
      }
      const int level = eng::Prefs::GetInt(LevelManager::LevelTextStringKey, 1);
      if (lastLevel < 0) lastLevel = level;
      if (level != lastLevel) {
        lastLevel = level;
        since = 0;
        ++levelsCleared;
        const app::Resident now = app::ResidentNow();
        residentByLevel.push_back(now.nowMb);
        peakSeenMb = std::max(peakSeenMb, now.peakMb);
        std::printf("level %d cleared: resident %.1f MB, peak %.1f MB%s; at most %ld vertices a frame (%s)\n",
                    levelsCleared, now.nowMb, now.peakMb, HeapFigures().c_str(),
                    levelMostVertices, levelMostAt.c_str());
        levelMostVertices = 0;
        std::fflush(stdout);
      }
      if (player->softLocked()) {
        ok = false;
        problem = "the scripted player got stuck at " + player->PhaseKey();
        return false;
      }
      // The home screen a second after a level: what the memory comes back to, without the level's frames.
      if (GameSettings::GameProcess() == GameSettings::StartBefore) {
        if (++homeFrames == 60 && levelsCleared > 0) {
          std::printf("home after level %d: resident %.1f MB%s\n", levelsCleared, app::ResidentNow().nowMb,
                      HeapFigures().c_str());
          std::fflush(stdout);
        }
      } else {
        homeFrames = 0;
      }
      // The level counts as done on the next home screen.
      if (levelsCleared >= goal && GameSettings::GameProcess() == GameSettings::StartBefore) return false;
      if (world.time().time > 1800.0 * goal) {
        ok = false;
        problem = "the levels took too long";
        return false;
      }
      return true;
    };
  } else {
    if (scene == "run") world.prefs().SetInt("Level ", 29);
    if (scene == "arena") {
      for (auto [k, v] : {std::pair{"LevelTextString", 7}, {"Level ", 6}, {"AbValuePreKey", 1}, {"FirstArena", 1}})
        world.prefs().SetInt(k, v);
      // Fifteen of the player's units, and trophies enough that the match sends as many of like levels: the fight
      // lasts through the counted frames.
      testkit::SeedRoster(world.prefs(), "5,6,", "5.5.", "4,5,", "3.2.");
      world.prefs().SetString("playerScoreDataKey", R"({"Score":1200,"PlayerName":"Rex","PlayerCountryIndex":3})");
    }
    if (!app::shot::BootToGame(world)) return 1;
    world.RunSeconds(0.6);  // past the start panel's hold-back
    if (scene == "run") {
      Tap(world, {static_cast<float>(o.width) * 0.5f, static_cast<float>(o.height) * 0.44f});
      gun = PlayerControl::RunnerPlayerMove::instance()->weaponController->weapon.get();
      HeavyFire(gun);
      world.RunFrames(30);
      if (!TestCurvy::instance()->ctl->isPlaying()) return Fail("the run did not start from the start tap");
    } else if (scene == "battle") {
      world.manualClock()->Advance(10.0);
      // The home screen gives way as a run's start makes it, and the camera flies to the board as the road's
      // end sends it.
      if (LevelUpControl::isInstanceAlive()) LevelUpControl::instance()->node()->SetActive(false);
      UI_Manager::OnOpenUI.Raise();
      PlayerControl::RunnerPlayerMove::instance()->ChangeCamToBattlePart(0.2f, 0.2f, 0.2f, nullptr);
      PlaceArmies(world);
      GameSettings::SetGameProcess(GameSettings::Merge);
      DinosaurCtr::instance()->startSelect = true;
      world.Step();
      StartFight::instance()->OnClick();
      world.RunSeconds(2.0);  // the armies meet
      // The placed kinds are new to this save: their panels are closed, as a player would, to see the battle.
      for (int i = 0; i < 40; ++i) {
        GetNew* panel = nullptr;
        for (GetNew* p : world.FindObjectsOfType<GetNew>(true))
          if (p->isShow) panel = p;
        if (!panel) break;
        panel->NoThanks();
        world.RunSeconds(0.5);
      }
    } else if (scene == "arena") {
      if (!TapNamed(world, Arena::Instance()->openButton->node())) return Fail("no arena button");
      world.RunSeconds(0.8);
      if (!TapNamed(world, Arena::Instance()->startMatchingButton->node())) return Fail("no start button");
      if (!world.RunUntil([] { return DinosaurCtr::instance()->startFighting; }, 15.0))
        return Fail("the arena fight never started");
      world.RunSeconds(1.0);
    }
    step = [&] {
      world.Step();
      ++since;
      if (scene == "run") {
        // Counted every eighth frame: the search through the scene would weigh on the frame it measures.
        if (since % 8 == 0) {
          bulletSum += BulletsInFlight(world);
          ++bulletFrames;
        }
        // Keep the hero on the road's first half, among its objects, and the heavy fire on.
        TestCurvy* run = TestCurvy::instance();
        if (run->ctl->position() > 0.6f) run->ctl->SetPosition(0.1f);
        HeavyFire(gun);
      }
      if ((scene == "battle" || scene == "arena") && since >= kWarmUpFrames) {
        const auto [alive, seen] = UnitsOnScreen(world);
        unitsAlive += alive;
        unitsSeen += seen;
      }
      // An arena match ends when it is decided: the frames after it (the result panels) are not the fight's.
      if (scene == "arena" && since >= kWarmUpFrames && DinosaurCtr::instance()->battleOver) return false;
      return shown < frames + kWarmUpFrames;
    };
  }

  app::WindowDriver driver;
  driver.step = [&] { return step(); };
  double cpuAtStart = -1.0, cpuCounted = 0.0;
  double slowest = 0.0;
  std::string slowestAt;  // what the slowest counted frame showed
  driver.frameDone = [&](const app::FrameTime& t) {
    ++shown;
    if (t.gpu.vertices > levelMostVertices) {
      levelMostVertices = t.gpu.vertices;
      if (player) levelMostAt = player->PhaseKey();
    }
    const double cpu = CpuSeconds();
    if (since >= kWarmUpFrames) {
      times.Add(t.busy);
      counted.draw.Add(t.draw);
      counted.present.Add(t.present);
      counted.gpu += t.gpu;
      // Now and then, not every frame: the figures are read from the kernel and the C library.
      if (counted.busy.size() % 30 == 1) {
        counted.resident = app::ResidentNow();
        counted.heap = HeapFigures();
      }
      if (t.busy > slowest) {
        slowest = t.busy;
        char what[200];
        // The rest: the window's events and the sound.
        std::snprintf(what, sizeof what,
                      "frame %d (game %.1f ms, drawing %.1f ms, present %.1f ms, the rest %.1f ms)%s%s", shown,
                      t.game, t.draw, t.present, t.busy - t.game - t.draw - t.present, player ? ": " : "",
                      player ? player->PhaseKey().c_str() : "");
        slowestAt = what;
      }
      if (cpuAtStart >= 0.0) cpuCounted += cpu - cpuAtStart;
    }
    cpuAtStart = cpu;
  };
  o.seconds = 0.0;
  o.stats = false;
  o.screenshot = shotFile;
  // The step of a frame draws it; the frame is counted after its present.
  if (!shotFile.empty()) driver.shootNow = [&] { return shown == kWarmUpFrames + frames / 3; };
  const int code = app::RunWindow(world, o, &driver);
  if (code != 0) return code;
  Report(scene, o, counted, times.empty() ? 0.0 : 1000.0 * cpuCounted / static_cast<double>(times.size()));
  if (!slowestAt.empty()) std::printf("slowest: %s\n", slowestAt.c_str());

  // What the scene claims, from its own counters.
  if (scene == "run" && (bulletFrames == 0 || bulletSum / bulletFrames < 50))
    return Fail("the run had " + std::to_string(bulletFrames ? bulletSum / bulletFrames : 0) +
                " bullets in flight on average, not 60");
  if (scene == "battle" && (DinosaurCtr::instance()->battleOver || DinosaurCtr::instance()->enemyCount() == 0))
    return Fail("the battle was over before the frames were counted");
  if (scene == "battle")
    for (GetNew* p : world.FindObjectsOfType<GetNew>(true))
      if (p->isShow) return Fail("a new-dinosaur panel covered the battle");
  // A fight off the screen, or under a panel's backdrop, is not the figure.
  if ((scene == "battle" || scene == "arena") && (unitsAlive == 0 || 3 * unitsSeen < 2 * unitsAlive))
    return Fail("the fight's units were on the screen in " + std::to_string(unitsSeen) + " of " +
                std::to_string(unitsAlive) + " unit frames");
  if (scene == "arena" && (!DinosaurCtr::instance()->startFighting || static_cast<int>(times.size()) < frames / 2))
    return Fail("the arena fight lasted " + std::to_string(times.size()) + " counted frames, not the " +
                std::to_string(frames) + " asked for");
  if (!ok) return Fail(problem);
  if (played) {
    const int goal = scene == "level1" ? 1 : levels;
    if (levelsCleared < goal) return Fail("only " + std::to_string(levelsCleared) + " levels were cleared");
  }
  if (times.empty()) return Fail("no frame was counted");
  // Meshes stay on the GPU while they are drawn: a new one is uploaded once, not every frame.
  if (counted.gpu.meshUploads >= static_cast<long>(times.size()))
    return Fail("mesh buffers were uploaded " + std::to_string(counted.gpu.meshUploads) + " times in " +
                std::to_string(times.size()) + " frames");

  const app::Spread s = times.Summary();
  // The kernel's high-water mark can miss a peak the run saw (it is brought up
  // to date only on some of the paths that lower the resident set): the
  // highest figure read is the peak.
  const double peakMb = std::max({app::ResidentNow().peakMb, peakSeenMb, counted.resident.peakMb});
  bool within = true;
  if (limits.maxFrameMs > 0.0 && s.max > limits.maxFrameMs) {
    std::fprintf(stderr, "window_bench: a frame took %.1f ms (limit %.0f ms)\n", s.max, limits.maxFrameMs);
    within = false;
  }
  if (limits.maxPeakMb > 0.0 && peakMb > limits.maxPeakMb) {
    std::fprintf(stderr, "window_bench: resident memory peaked at %.1f MB (limit %.0f MB)\n", peakMb,
                 limits.maxPeakMb);
    within = false;
  }
  const size_t last = std::min<size_t>(residentByLevel.size(), LevelManager::kLevelTemplateCount);
  const auto from = static_cast<size_t>(std::max(1, limits.growthFrom));
  if (scene == "campaign" && limits.maxGrowthPercent > 0.0 && last <= from)
    return Fail("the growth from level " + std::to_string(from) + " needs more levels than " + std::to_string(last));
  if (scene == "campaign" && last > from) {
    const double atFrom = residentByLevel[from - 1], atLast = residentByLevel[last - 1];
    const double growth = 100.0 * (atLast - atFrom) / atFrom;
    std::printf("resident memory from level %zu to level %zu: %.1f MB to %.1f MB (%+.1f %%)\n", from, last, atFrom,
                atLast, growth);
    if (limits.maxGrowthPercent > 0.0 && growth > limits.maxGrowthPercent) {
      std::fprintf(stderr, "window_bench: memory grew %.1f %% (limit %.0f %%)\n", growth, limits.maxGrowthPercent);
      within = false;
    }
  }
  if (ownSave) std::filesystem::remove_all(o.dataDir);
  return within ? 0 : 1;
}
