// FrameTimes: a summary of frame times (median, 90th and 99th percentile,
// maximum) for --stats and the window benchmark, the process's resident
// memory as the kernel counts it, and the one heap setting the window runs
// with. Header-only: the headless program uses it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

struct Spread {
  double median = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;
  size_t count = 0;
};

// Nearest-rank percentiles of the samples (all zero when there are none).
inline Spread SpreadOf(std::vector<double> v) {
  Spread s;
  s.count = v.size();
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  auto rank = [&](double p) {
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, i > 0 ? i - 1 : 0)];
  };
  s.median = v[v.size() / 2];
  s.p90 = rank(0.90);
  s.p99 = rank(0.99);
  s.max = v.back();
  return s;
}

// Frame times gathered into 0.01 ms steps: a fixed size however many frames
// come, so a long window run measures the game's memory and not its own
// samples. Its figures match SpreadOf's to the step; a time past the last
// step counts as the largest seen.
class FrameTimeSteps {
 public:
  void Add(double ms) {
    ++count_;
    max_ = std::max(max_, ms);
    const double step = std::max(0.0, ms) * kStepsPerMs;
    ++steps_[step >= static_cast<double>(kSteps) ? kSteps : static_cast<size_t>(step)];
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Spread Summary() const {
    Spread s;
    s.count = count_;
    if (count_ == 0) return s;
    // The n-th smallest time (from 1), as its step's middle.
    auto nth = [&](size_t n) {
      size_t seen = 0;
      for (size_t i = 0; i < kSteps; ++i)
        if ((seen += steps_[i]) >= n) return std::min(max_, (static_cast<double>(i) + 0.5) / kStepsPerMs);
      return max_;
    };
    auto rank = [&](double p) {
      const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(count_)));
      return nth(std::max<size_t>(1, std::min(count_, i)));
    };
    s.median = nth(count_ / 2 + 1);
    s.p90 = rank(0.90);
    s.p99 = rank(0.99);
    s.max = max_;
    return s;
  }

 private:
  static constexpr double kStepsPerMs = 100.0;
  static constexpr size_t kSteps = 200 * 100;  // up to 200 ms; the rest in one step past the end
  std::vector<uint32_t> steps_ = std::vector<uint32_t>(kSteps + 1, 0);
  size_t count_ = 0;
  double max_ = 0.0;
};

// Resident memory now and its peak, in MB, from /proc/self/status (0 where it can't be read).
struct Resident {
  double nowMb = 0.0, peakMb = 0.0;
};

inline Resident ResidentNow() {
  Resident r;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      long kb = 0;
      if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) r.nowMb = static_cast<double>(kb) / 1024.0;
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) r.peakMb = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(f);
  }
  return r;
}

// One heap for every thread. By default the C library gives each thread that
// allocates (the software renderer's, the sound's) a heap of its own, and what
// one frees stays with it: a window campaign then holds about 4 MB more. The
// threads allocate seldom, so they do not wait on each other. Call it first,
// before any thread starts.
inline void UseOneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace app
