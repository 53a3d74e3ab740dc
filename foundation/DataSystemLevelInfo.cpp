// The campaign line-up table: the text asset "Xml/LevelInfo", one element per
// level in document order, each with rows "row1".."row3" of comma-separated
// ground levels.
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "foundation/DataSystem.h"
#include "foundation/Extend.h"
#include "merge/DinosaurCtr.h"

namespace {

constexpr const char* kLevelInfoPath = "Xml/LevelInfo";
constexpr int kEmptyRowSlots = 5;  // an empty row stands for a row of empty slots

// Splits one row at its commas and appends a slot per entry. With maxLevel 10, "3,,12" appends 3,
// -1 and 10: the blank entry reads as -1, and 12 is lowered to the cap.
void AppendRow(std::string_view text, int maxLevel, std::vector<int>& out) {
  if (text.empty()) {
    out.insert(out.end(), kEmptyRowSlots, -1);
    return;
  }
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view entry = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int v = Extend::ToInt(entry);
    if (v < 0) v = -1;
    if (v > maxLevel) v = maxLevel;
    out.push_back(v);
    if (comma == std::string_view::npos) break;
    // After a trailing comma start equals the text's size, which substr accepts, so "3," still
    // yields a second, empty slot.
    start = comma + 1;
  }
}

}  // namespace

std::optional<std::vector<int>> DataSystem::LoadLevelInfoByXml(int level) {
  const std::optional<std::string> text = eng::Resources::LoadText(kLevelInfoPath);
  if (!text) {
    eng::Log::Warning("the line-up table LevelInfo is missing: levels keep their own enemies");
    return std::nullopt;
  }
  return LoadLevelInfoFromText(*text, level);
}

std::optional<std::vector<int>> DataSystem::LoadLevelInfoFromText(const std::string& text, int level) {
  pugi::xml_document doc;
  // Comments are kept as nodes, so the index count below includes a comment among the levels.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
  if (!parsed || !doc.document_element()) {
    eng::Log::Warning(eng::Str("the line-up table LevelInfo does not read (", parsed.description(),
                               "): levels keep their own enemies"));
    return std::nullopt;
  }
  if (level < 0) return std::nullopt;
  pugi::xml_node element;
  int index = 0;
  for (pugi::xml_node n : doc.document_element().children()) {
    if (index++ == level) {
      element = n;
      break;
    }
  }
  if (!element) return std::nullopt;

  // Without a DinosaurCtr the cap is 0: positive levels become 0, while empty slots stay -1.
  const int maxLevel = DinosaurCtr::instance() ? DinosaurCtr::instance()->MaxDinosaurLevel : 0;
  std::vector<int> out;
  for (pugi::xml_node row : element.children()) {
    if (row.type() != pugi::node_element) continue;
    const std::string_view name = row.name();
    if (name != "row1" && name != "row2" && name != "row3") continue;
    // A row element without text gives an empty string here, and so five empty slots.
    AppendRow(row.text().get(), maxLevel, out);
  }
  // Rows stand in document order, whatever their numbers. A level without rows returns an empty
  // list, not nullopt.
  return out;
}
