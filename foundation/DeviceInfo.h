// DeviceInfo: the aspect class of the screen (height over width), which the
// HUD uses to fit the layout to tablets, ordinary phones and narrow phones.
#pragma once

namespace eng {
class World;
}

class DeviceInfo {
 public:
  enum class DeviceType { iPad = 0, Normal = 1, AndroidNarrow = 2, iPhoneX = 3, SuperNarrow = 4 };

  // The aspect class of the current world's screen (Normal when there is no world).
  static DeviceType CurrentDevice();
  // The aspect class of a screen of width x height pixels.
  static DeviceType ForScreen(int width, int height);
  // The aspect class of a height-over-width ratio; every bound is strict, so a
  // ratio exactly on a bound (1.8, 2.1, 2.2 ...) is Normal.
  static DeviceType ForRatio(float heightOverWidth);
};
