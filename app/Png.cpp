/*
 * Checks an RGBA buffer against the stated size and hands it to libpng's simplified writer,
 * passing libpng's message back on failure.
 */
#include "app/Png.h"

#include <png.h>

namespace app {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* why) {
  // Widening to size_t first keeps the product from overflowing int; a larger buffer is accepted.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    if (why) *why = "no picture to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The simplified API compresses at zlib's default level with adaptive row filters.
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  if (!ok && why) *why = image.message;
  png_image_free(&image);
  return ok;
}

}  // namespace app
