// render_check: reads a screenshot the game wrote and checks it, for the
// render test (app/render_test.sh). Its own program (a .cc file, so the game
// program's glob of app/*.cpp leaves it out). It reads PNG files through libpng.
//
//   render_check FILE CHECK...   prints one line per check; exit 1 when any fails
//
// Checks:
//   size W H                  the picture is W x H pixels
//   colours N                 at least N distinct colours
//   layout FILE               reads an interface layout (content/data/ui/*.json) for the boxes below
//   share BOX COLOUR T F      at least F (0..1) of BOX lies within T of COLOUR in every channel
//   darker BOX BOX F          the first box's mean brightness is under F times the second's
// BOX is "x0,y0,x1,y1" in pixels from the top-left (x1, y1 excluded), or
// "KEY[fx0,fy0,fx1,fy1]": that part of the layout entry KEY's rectangle, in
// fractions of it from its top-left corner. COLOUR is "r,g,b" (0..255) or a
// layout KEY (the entry's colour).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <png.h>
#include <nlohmann/json.hpp>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool Load(const std::string& path, Image& img, std::string& why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return why = image.message, false;
  image.format = PNG_FORMAT_RGBA;
  img.width = static_cast<int>(image.width);
  img.height = static_cast<int>(image.height);
  img.rgba.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, img.rgba.data(), 0, nullptr) != 0;
  if (!ok) why = image.message;
  png_image_free(&image);
  return ok;
}

struct Box {
  int x0, y0, x1, y1;
};

Box Clamp(const Image& img, Box b) {
  b.x0 = std::max(0, b.x0);
  b.y0 = std::max(0, b.y0);
  b.x1 = std::min(img.width, b.x1);
  b.y1 = std::min(img.height, b.y1);
  return b;
}

template <class F>
double Fraction(const Image& img, Box b, F&& pass) {
  b = Clamp(img, b);
  long n = 0, ok = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x, ++n) ok += pass(img.At(x, y));
  return n ? static_cast<double>(ok) / static_cast<double>(n) : 0.0;
}

double MeanBrightness(const Image& img, Box b) {
  b = Clamp(img, b);
  double sum = 0;
  long n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x, ++n) {
      const uint8_t* p = img.At(x, y);
      sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
  return n ? sum / static_cast<double>(n) : 0.0;
}

// Where the layout puts its entries, the way the scenes read it: a stretched
// entry covers its parent less its inset; any other sits at its anchor in the
// parent, moved by pos, around its pivot (the anchor unless given).
// Rectangles are UI units from the bottom-left of the canvas.
struct Layout {
  nlohmann::json nodes = nlohmann::json::object();
  glm::vec2 reference{540.0f, 960.0f};

  static glm::vec2 Vec(const nlohmann::json& e, const char* key, glm::vec2 fallback) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_array() || it->size() < 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  bool Has(const std::string& key) const { return nodes.contains(key); }
  // min and max corners of the entry, or false when the layout lacks it (or a parent).
  bool RectOf(const std::string& key, glm::vec2& mn, glm::vec2& mx) const {
    glm::vec2 pmn(0.0f), pmx = reference;
    const size_t slash = key.find_last_of('/');
    if (slash != std::string::npos && !RectOf(key.substr(0, slash), pmn, pmx)) return false;
    if (!Has(key)) return false;
    const nlohmann::json& e = nodes[key];
    if (e.value("stretch", false)) {
      const glm::vec2 inset = Vec(e, "inset", glm::vec2(0.0f));
      mn = pmn + inset;
      mx = pmx - inset;
      return true;
    }
    const glm::vec2 anchor = Vec(e, "anchor", glm::vec2(0.5f)), pivot = Vec(e, "pivot", anchor);
    const glm::vec2 size = Vec(e, "size", glm::vec2(100.0f)), pos = Vec(e, "pos", glm::vec2(0.0f));
    mn = pmn + anchor * (pmx - pmn) + pos - pivot * size;
    mx = mn + size;
    return true;
  }
};

std::vector<double> Numbers(const std::string& s) {
  std::vector<double> out;
  size_t p = 0;
  while (p < s.size()) {
    size_t q = s.find(',', p);
    if (q == std::string::npos) q = s.size();
    out.push_back(std::atof(s.substr(p, q - p).c_str()));
    p = q + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_check FILE CHECK...\n");
    return 2;
  }
  Image img;
  std::string why;
  if (!Load(argv[1], img, why)) {
    std::printf("FAIL %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  bool allOk = true;
  Layout layout;
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "render_check: %s\n", why.c_str());
    std::exit(2);
  };
  // Pixels per UI unit: the scenes' canvas scalers fit the width.
  auto scale = [&] { return static_cast<float>(img.width) / layout.reference.x; };
  auto box = [&](const std::string& what) {
    const size_t open = what.find('[');
    if (open == std::string::npos) {
      const auto v = Numbers(what);
      if (v.size() != 4) fail("a box is x0,y0,x1,y1 or KEY[fx0,fy0,fx1,fy1]: " + what);
      return Box{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    }
    const std::string key = what.substr(0, open);
    const auto f = Numbers(what.substr(open + 1, what.size() - open - 2));
    glm::vec2 mn, mx;
    if (f.size() != 4 || !layout.RectOf(key, mn, mx)) fail("no layout entry for the box " + what);
    const float s = scale(), top = static_cast<float>(img.height) - mx.y * s, left = mn.x * s;
    const glm::vec2 size = (mx - mn) * s;
    return Box{static_cast<int>(std::lround(left + f[0] * size.x)), static_cast<int>(std::lround(top + f[1] * size.y)),
               static_cast<int>(std::lround(left + f[2] * size.x)), static_cast<int>(std::lround(top + f[3] * size.y))};
  };
  auto colour = [&](const std::string& what) {
    if (layout.Has(what)) {
      const auto& c = layout.nodes[what]["color"];
      if (!c.is_array() || c.size() < 3) fail("layout entry " + what + " has no colour");
      return glm::ivec3(std::lround(c[0].get<double>() * 255), std::lround(c[1].get<double>() * 255),
                        std::lround(c[2].get<double>() * 255));
    }
    const auto v = Numbers(what);
    if (v.size() != 3) fail("a colour is r,g,b or a layout key: " + what);
    return glm::ivec3(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]));
  };
  auto report = [&](bool ok, const std::string& what) {
    std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", argv[1], what.c_str());
    allOk = allOk && ok;
  };
  int i = 2;
  auto need = [&](int n) {
    if (i + n >= argc) fail(std::string("check ") + argv[i] + " needs " + std::to_string(n) + " values");
  };
  auto describe = [](const Box& b) {
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
           std::to_string(b.y1) + ")";
  };
  char line[512];
  while (i < argc) {
    const std::string c = argv[i];
    if (c == "size") {
      need(2);
      const int w = std::atoi(argv[i + 1]), h = std::atoi(argv[i + 2]);
      std::snprintf(line, sizeof line, "size %dx%d (want %dx%d)", img.width, img.height, w, h);
      report(img.width == w && img.height == h, line);
      i += 3;
    } else if (c == "colours") {
      need(1);
      std::set<uint32_t> seen;
      for (size_t p = 0; p < img.rgba.size(); p += 4)
        seen.insert(uint32_t(img.rgba[p]) << 16 | uint32_t(img.rgba[p + 1]) << 8 | img.rgba[p + 2]);
      std::snprintf(line, sizeof line, "%zu distinct colours (want at least %d)", seen.size(), std::atoi(argv[i + 1]));
      report(static_cast<int>(seen.size()) >= std::atoi(argv[i + 1]), line);
      i += 2;
    } else if (c == "layout") {
      need(1);
      std::ifstream f(argv[i + 1]);
      nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
      if (!j.is_object() || !j["nodes"].is_object()) fail(std::string("no layout in ") + argv[i + 1]);
      layout.nodes = j["nodes"];
      layout.reference = Layout::Vec(j, "referenceResolution", layout.reference);
      i += 2;
    } else if (c == "share") {
      need(4);
      const Box b = box(argv[i + 1]);
      const glm::ivec3 want = colour(argv[i + 2]);
      const int t = std::atoi(argv[i + 3]);
      const double least = std::atof(argv[i + 4]);
      const double f = Fraction(img, b, [&](const uint8_t* p) {
        return std::abs(p[0] - want.r) <= t && std::abs(p[1] - want.g) <= t && std::abs(p[2] - want.b) <= t;
      });
      std::snprintf(line, sizeof line, "%.1f%% of %s %s is near %d,%d,%d (want at least %.1f%%)", 100 * f, argv[i + 1],
                    describe(b).c_str(), want.r, want.g, want.b, 100 * least);
      report(f >= least, line);
      i += 5;
    } else if (c == "darker") {
      need(3);
      const Box a = box(argv[i + 1]), b = box(argv[i + 2]);
      const double ma = MeanBrightness(img, a), mb = MeanBrightness(img, b), factor = std::atof(argv[i + 3]);
      std::snprintf(line, sizeof line, "brightness of %s %s is %.0f, of %s %s %.0f (want under %.2f x)", argv[i + 1],
                    describe(a).c_str(), ma, argv[i + 2], describe(b).c_str(), mb, factor);
      report(ma < factor * mb, line);
      i += 4;
    } else {
      fail("unknown check " + c);
    }
  }
  return allOk ? 0 : 1;
}
