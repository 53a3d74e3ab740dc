// The vibrator bridge: what a device can and cannot do, recorded, never thrown.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/Vibration.h"

using namespace eng;

TEST(Vibration, RecordsEachCallAndWhetherTheDeviceCouldDoIt) {
  using V = std::vector<int64_t>;
  using A = std::vector<int>;
  struct Case {
    const char* what;
    int apiLevel;
    bool hasVibrator;
    std::function<bool(Vibration&)> call;
    bool done;
  };
  const Case cases[] = {
      {"one shot", 29, true, [](Vibration& v) { return v.VibrateOneShot(20, 40); }, true},
      {"one shot, default amplitude", 29, true, [](Vibration& v) { return v.VibrateOneShot(20); }, true},
      {"one shot below level 26", 25, true, [](Vibration& v) { return v.VibrateOneShot(20, 40); }, false},
      {"one shot, amplitude 0", 29, true, [](Vibration& v) { return v.VibrateOneShot(20, 0); }, false},
      {"one shot, amplitude 256", 29, true, [](Vibration& v) { return v.VibrateOneShot(20, 256); }, false},
      {"plain duration below level 26", 25, true, [](Vibration& v) { return v.Vibrate(20); }, true},
      {"no vibrator", 29, false, [](Vibration& v) { return v.Vibrate(20); }, false},
      {"pattern once", 25, true, [](Vibration& v) { return v.Vibrate(V{0, 20, 20, 80}, -1); }, true},
      {"pattern, repeat past its end", 25, true, [](Vibration& v) { return v.Vibrate(V{0, 20}, 2); }, false},
      {"waveform", 26, true,
       [](Vibration& v) { return v.VibrateWaveform(V{0, 20, 20, 80}, A{0, 40, 0, 255}, -1); }, true},
      {"waveform, lengths differ", 29, true,
       [](Vibration& v) { return v.VibrateWaveform(V{0, 20, 20}, A{0, 40}, -1); }, false},
      {"waveform, all pauses", 29, true,
       [](Vibration& v) { return v.VibrateWaveform(V{0, 0}, A{0, 0}, -1); }, false},
      {"waveform below level 26", 25, true,
       [](Vibration& v) { return v.VibrateWaveform(V{0, 20}, A{0, 40}, -1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world{World::Options::InMemory()};
    Vibration& v = world.GetService<Vibration>();
    v.apiLevel = c.apiLevel;
    v.hasVibrator = c.hasVibrator;
    const int warnings = Log::Count(LogLevel::Warning);
    bool done = !c.done;
    EXPECT_NO_THROW(done = c.call(v));
    EXPECT_EQ(done, c.done);
    ASSERT_EQ(v.calls().size(), 1u);
    EXPECT_EQ(v.calls()[0].done, c.done);
    EXPECT_EQ(Log::Count(LogLevel::Warning) - warnings, c.done ? 0 : 1);
  }
}

TEST(Vibration, KeepsTheCallsArguments) {
  World world{World::Options::InMemory()};
  Vibration& v = world.GetService<Vibration>();
  world.RunFrames(6);
  v.VibrateWaveform({0, 40, 20, 40}, {0, 120, 0, 120}, -1);
  v.Cancel();
  ASSERT_EQ(v.calls().size(), 2u);
  const VibrationCall& w = v.calls()[0];
  EXPECT_EQ(w.kind, VibrationCall::Kind::Waveform);
  EXPECT_EQ(w.timings, (std::vector<int64_t>{0, 40, 20, 40}));
  EXPECT_EQ(w.amplitudes, (std::vector<int>{0, 120, 0, 120}));
  EXPECT_EQ(w.repeat, -1);
  EXPECT_NEAR(w.time, 0.1, 1e-9);
  EXPECT_EQ(v.calls()[1].kind, VibrationCall::Kind::Cancel);
}
