// FontTable: the reader of the font list (content/data/fonts.json): one font
// file per language column, in column-index order, with the names a text can
// ask for its font by (column, family, file name). The window's text drawing
// uses it; a member of the wrong type takes its default with a log line.
// Listed files are the first choice; a file that is not there is looked up
// by its family through fontconfig, so the texts show on any system with
// some font installed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct FontFile {
  std::string path;
  int face = 0;         // the face inside a .ttc collection
  std::string family;   // asked for when the file is missing
  std::string lang;     // language the face must cover (fontconfig's code, "ja"), or empty
};

struct FontTable {
  std::vector<FontFile> fonts;                    // by column index
  std::map<std::string, int, std::less<>> names;  // column, family or file name -> index
};

// Reads the text of fonts.json; entries it cannot use are skipped.
FontTable ReadFontTable(const std::string& text);

// An installed font of a family (bold, covering lang when given), or nullopt.
using FontLookup = std::function<std::optional<FontFile>(const std::string& family, const std::string& lang)>;
// The lookup through fontconfig: the closest installed match.
std::optional<FontFile> FindSystemFont(const std::string& family, const std::string& lang);

// Gives every column a font file that exists: the listed one, else what the
// lookup finds for its family, else the first column that has one. False, after one
// error line, when no font is found at all (texts are then not drawn).
bool ResolveFonts(FontTable& table, const FontLookup& lookup = FindSystemFont);

}  // namespace content
