#include "engine/core/Time.h"

#include <ctime>

namespace eng {

namespace {
class SystemClock : public Clock {
 public:
  double RealSeconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
  int UtcOffsetSeconds() const override {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
  }
};
}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace eng
