// Writes RGBA8 pictures as PNG files (stored deflate blocks: large, but
// needs no compression library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Rows top to bottom, 4 bytes a pixel. Returns false when the file can't be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace app
