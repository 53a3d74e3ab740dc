#include "content/FontTable.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {

namespace {

constexpr int kMostColumns = 64;  // an index past it is not a column

void WrongType(const char* key, const nlohmann::json& v) {
  eng::Log::Error(eng::Str("fonts.json: \"", key, "\" is ", v.dump(), ", not of its type; the default is used"));
}

// A whole-number member: fallback when it is absent or not a number (logged),
// nullopt when it is a number outside [lowest, highest].
std::optional<int> IntMember(const nlohmann::json& f, const char* key, int fallback, int lowest, int highest) {
  const auto it = f.find(key);
  if (it == f.end()) return fallback;
  if (!it->is_number()) {
    WrongType(key, *it);
    return fallback;
  }
  // Compared as a double so the range test comes before the narrowing cast; 2.7 passes for 0 to 64
  // and becomes 2.
  const double v = it->get<double>();
  if (!(v >= lowest && v <= highest)) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

FontTable ReadFontTable(const std::string& text) {
  FontTable out;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object() && j["fonts"].is_array())
    for (auto& f : j["fonts"]) {
      if (!f.is_object()) continue;
      const std::optional<int> column = IntMember(f, "index", static_cast<int>(out.fonts.size()), 0, kMostColumns);
      if (!column || *column > kMostColumns) continue;
      const int index = *column;
      if (static_cast<int>(out.fonts.size()) <= index) out.fonts.resize(static_cast<size_t>(index) + 1);
      FontFile& ff = out.fonts[static_cast<size_t>(index)];
      ff.path.clear();
      if (auto path = f.find("path"); path != f.end()) {
        if (path->is_string())
          ff.path = path->get<std::string>();
        else
          WrongType("path", *path);
      }
      const std::optional<int> face = IntMember(f, "faceIndex", 0, INT_MIN, INT_MAX);
      if (!face)
        eng::Log::Error(eng::Str("fonts.json: \"faceIndex\" ", f["faceIndex"].dump(), " is out of range; 0 is used"));
      ff.face = face.value_or(0);
      for (const char* key : {"family", "lang"})
        if (f.contains(key) && f[key].is_string()) (key[0] == 'f' ? ff.family : ff.lang) = f[key].get<std::string>();
      for (const char* key : {"column", "family"})
        if (f.contains(key) && f[key].is_string()) out.names.emplace(f[key].get<std::string>(), index);
      const std::filesystem::path p(ff.path);
      out.names.emplace(p.stem().string(), index);
      out.names.emplace(p.filename().string(), index);
    }
  return out;
}

std::optional<FontFile> FindSystemFont(const std::string& family, const std::string& lang) {
  // One configuration for the program's life: loading it reads every font directory.
  // It and the library's own caches are given back at exit, so a leak check sees none of them.
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) std::atexit([] {
      FcConfigDestroy(config);
      FcFini();
    });
    return c;
  }();
  if (!config) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  if (!lang.empty()) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<FontFile> out;
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    std::error_code ec;
    const std::string path(reinterpret_cast<const char*>(file));
    if (std::filesystem::is_regular_file(path, ec)) out = FontFile{path, index, family, lang};
  }
  if (match) FcPatternDestroy(match);
  return out;
}

bool ResolveFonts(FontTable& table, const FontLookup& lookup) {
  if (table.fonts.empty()) table.fonts.resize(1);
  // Lookups by family and language, asked once each.
  std::map<std::pair<std::string, std::string>, std::optional<FontFile>> found;
  for (FontFile& f : table.fonts) {
    std::error_code ec;
    if (!f.path.empty() && std::filesystem::is_regular_file(f.path, ec)) continue;
    const auto key = std::make_pair(f.family, f.lang);
    auto it = found.find(key);
    if (it == found.end()) it = found.emplace(key, lookup ? lookup(f.family, f.lang) : std::nullopt).first;
    if (it->second) {
      if (!f.path.empty())
        eng::Log::Info(eng::Str("font file ", f.path, " is missing: ", it->second->path, " is used for ",
                                f.family.empty() ? std::string("its texts") : f.family));
      f.path = it->second->path;
      f.face = it->second->face;
    } else {
      f.path.clear();
    }
  }
  // A column left without a font takes the first column's.
  FontFile* usable = nullptr;
  for (FontFile& f : table.fonts)
    if (!f.path.empty()) {
      usable = &f;
      break;
    }
  if (!usable) {
    eng::Log::Error("no font found (neither the listed files nor any font fontconfig knows): texts are not drawn; "
                    "scripts/deps.sh installs the Noto fonts");
    return false;
  }
  const FontFile fallback = *usable;
  for (FontFile& f : table.fonts)
    if (f.path.empty()) {
      f.path = fallback.path;
      f.face = fallback.face;
    }
  return true;
}

}  // namespace content
