// FrameTimes: a summary of frame times (median, 90th and 99th percentile,
// maximum) for --stats and the window benchmark, and the process's resident
// memory as the kernel counts it. Header-only: the headless program uses it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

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

}  // namespace app
