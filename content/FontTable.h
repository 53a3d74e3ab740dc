// FontTable: the reader of the font list (content/data/fonts.json): one font
// file per language column, in column-index order, with the names a text can
// ask for its font by (column, family, file name). The window's text drawing
// uses it; a member of the wrong type takes its default with a log line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace content {

struct FontFile {
  std::string path;
  int face = 0;  // the face inside a .ttc collection
};

struct FontTable {
  std::vector<FontFile> fonts;                    // by column index
  std::map<std::string, int, std::less<>> names;  // column, family or file name -> index
};

// Reads the text of fonts.json; entries it cannot use are skipped.
FontTable ReadFontTable(const std::string& text);

}  // namespace content
