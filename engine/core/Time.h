// Time: the frame's clock readings.
//
// Game time is real frame time times the time scale; at time scale 0 every
// game-time wait stops, while unscaled readings keep moving.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace eng {

struct Time {
  float deltaTime = 0.0f;           // seconds of game time this frame
  float unscaledDeltaTime = 0.0f;   // seconds of real time this frame
  double time = 0.0;                // seconds of game time since start
  double unscaledTime = 0.0;        // seconds of real frame time since start
  double realtimeSinceStartup = 0.0;  // seconds of real time, from the clock
  float fixedDeltaTime = 0.02f;     // seconds of game time per fixed step
  double fixedTime = 0.0;           // game time of the last fixed step
  float timeScale = 1.0f;
  int64_t frameCount = 0;
  int targetFrameRate = -1;         // frames per second; -1: as fast as the platform
  bool inFixedStep = false;
};

// Real time and the wall clock, injectable so tests control them.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds of real time.
  virtual double RealSeconds() const = 0;
  // Wall clock, UTC.
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
  // Offset of the local time zone from UTC, in seconds.
  virtual int UtcOffsetSeconds() const = 0;
  // Called by a headless run after each frame of dt real seconds.
  virtual void OnFrame(double dt) { (void)dt; }
};

// The machine's clocks.
std::unique_ptr<Clock> MakeSystemClock();

// A clock that moves only when told: with each headless frame, or by Advance.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::chrono::system_clock::time_point start =
                           std::chrono::system_clock::time_point(std::chrono::seconds(1798761600)),
                       int utcOffsetSeconds = 0)
      : wall_(start), offset_(utcOffsetSeconds) {}
  double RealSeconds() const override { return real_; }
  std::chrono::system_clock::time_point UtcNow() const override { return wall_; }
  int UtcOffsetSeconds() const override { return offset_; }
  void OnFrame(double dt) override { Advance(dt); }
  // Moves real time and the wall clock forward.
  void Advance(double seconds) {
    real_ += seconds;
    wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
  }
  // Moves only the wall clock, forward or back (a clock set by the user).
  void ShiftWall(double seconds) {
    wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
  }
  void SetWall(std::chrono::system_clock::time_point t) { wall_ = t; }
  void SetUtcOffset(int seconds) { offset_ = seconds; }

 private:
  double real_ = 0.0;
  std::chrono::system_clock::time_point wall_;
  int offset_;
};

}  // namespace eng
