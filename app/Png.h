// Writes RGBA8 pictures as compressed PNG files through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Rows top to bottom, 4 bytes a pixel. Returns false (and `why`, when given,
// says what) when the file can't be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* why = nullptr);

}  // namespace app
