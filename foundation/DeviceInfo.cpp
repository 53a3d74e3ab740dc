#include "foundation/DeviceInfo.h"

#include "engine/scene/World.h"

namespace {
// Bounds of the aspect classes, height over width. Single precision on
// purpose: a ratio computed in float must compare equal to its own bound.
constexpr float kIPadMin = 1.3f, kIPadMax = 1.4f;
constexpr float kNormalMin = 1.7f, kNormalMax = 1.8f;
constexpr float kNarrowMax = 2.1f;
constexpr float kIPhoneXMax = 2.2f;
}  // namespace

DeviceInfo::DeviceType DeviceInfo::CurrentDevice() {
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return DeviceType::Normal;
  return ForScreen(w->app().screenWidth, w->app().screenHeight);
}

DeviceInfo::DeviceType DeviceInfo::ForScreen(int width, int height) {
  // A screen without width has no ratio; it gets the layout of an ordinary phone.
  if (width <= 0) return DeviceType::Normal;
  return ForRatio(static_cast<float>(height) / static_cast<float>(width));
}

DeviceInfo::DeviceType DeviceInfo::ForRatio(float r) {
  if (r > kIPadMin && r < kIPadMax) return DeviceType::iPad;
  if (r > kNormalMin && r < kNormalMax) return DeviceType::Normal;
  if (r > kNormalMax && r < kNarrowMax) return DeviceType::AndroidNarrow;
  if (r > kNarrowMax && r < kIPhoneXMax) return DeviceType::iPhoneX;
  if (r > kIPhoneXMax) return DeviceType::SuperNarrow;
  return DeviceType::Normal;
}
