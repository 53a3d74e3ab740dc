/*
 * Reads whole files and parses JSON text for the content loaders, turning failures into problem
 * records instead of exceptions. A caller first fills a string through ReadTextFile and then hands
 * it to ParseJsonText. Both accept a null problem list, in which case the failure shows only in
 * the result.
 */
#include "content/JsonRead.h"

#include <fstream>
#include <sstream>

namespace content {

std::string ToString(const ContentProblem& problem) {
  std::string s = problem.file;
  if (!problem.where.empty()) s += " " + problem.where;
  return s + ": " + problem.message;
}

namespace detail {

int LineOfOffset(const std::string& text, size_t offset) {
  int line = 1;
  // Stops at the end of the text, so an offset past it gives the last line.
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
  }
  return line;
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& file, std::vector<ContentProblem>* problems) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    if (problems != nullptr) {
      // The parser counts bytes from 1, so one is taken off; 0 is kept from wrapping round.
      problems->push_back({file, "line " + std::to_string(LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0)),
                           std::string("JSON syntax error: ") + e.what()});
    }
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any type (1e+1111) is refused by the reader itself.
    if (problems != nullptr) problems->push_back({file, "", std::string("JSON value out of range: ") + e.what()});
    return nullptr;
  }
}

bool ReadTextFile(const std::string& path, std::string& out, const std::string& file, std::vector<ContentProblem>* problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (problems != nullptr) problems->push_back({file, "", "cannot open " + path});
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace detail
}  // namespace content
