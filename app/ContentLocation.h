// Finds the game's content folder for the program, wherever it was started.
#pragma once

#include <string>
#include <vector>

namespace app {

// Where the content was looked for and what was found.
struct ContentLocation {
  std::string dir;                 // the complete folder chosen, or empty
  std::vector<std::string> tried;  // folders looked at, in order
  std::string problem;             // one line saying what is wrong, when dir is empty
};

// DINO_CONTENT_DIR when set (it must then be complete); else the first complete
// one of: data/ next to the program, the installed content relative to the
// program (../share/dinoherd/data in the usual layout), and, for a program in
// its build folder only, the source tree it was built from.
ContentLocation FindContent();

// The entries a complete content folder holds.
const std::vector<std::string>& RequiredContent();

}  // namespace app
