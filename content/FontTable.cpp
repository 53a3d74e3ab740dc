/*
 * Turns the text of the font list into a vector indexed by column and a map from names to those
 * indices. Entries are taken one by one in file order, and one that is not an object or has an
 * index out of range is passed over without stopping the rest. Text that does not parse, or has no
 * "fonts" array, gives an empty table.
 */
#include "content/FontTable.h"

#include <climits>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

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
      // The fallback index is not range-checked by IntMember: with 65 slots filled it is 65, which
      // the second test stops.
      if (!column || *column > kMostColumns) continue;
      const int index = *column;
      // Skipped indices become slots with an empty path: index 2 in an empty table makes three.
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
      for (const char* key : {"column", "family"})
        if (f.contains(key) && f[key].is_string()) out.names.emplace(f[key].get<std::string>(), index);
      const std::filesystem::path p(ff.path);
      // emplace keeps an existing key, so the first entry to claim a name holds it.
      out.names.emplace(p.stem().string(), index);
      out.names.emplace(p.filename().string(), index);
    }
  return out;
}

}  // namespace content
