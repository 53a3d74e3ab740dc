// Picture: an RGBA picture in memory (8 bits a channel), such as a camera
// capture. Rows run from the bottom of the picture up, like screen pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct Picture {
  int width = 0;                // pixels
  int height = 0;               // pixels
  std::vector<uint8_t> pixels;  // width x height x 4 bytes: R, G, B, A

  Picture() = default;
  // A picture of the size, every pixel transparent black (an empty size when either is 0 or less).
  Picture(int w, int h)
      : width(w > 0 && h > 0 ? w : 0), height(w > 0 && h > 0 ? h : 0),
        pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0) {}
  // The four bytes of the pixel at (x, y), origin bottom-left.
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4u]; }
  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4u]; }
};

}  // namespace eng
