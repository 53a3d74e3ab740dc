// Where the game's content data lives (content/data in the source tree).
#pragma once

#include <string>

#include "engine/scene/Resources.h"

namespace content {

// The content data folder, as the engine's resources read it: the
// environment variable DINO_CONTENT_DIR when set, else the source tree's
// content/data. No trailing slash.
inline std::string ContentDir() { return eng::Resources::DataFolder(); }

// A path inside the content data folder ("levels/BLevel1.json").
inline std::string ContentPath(const std::string& relative) { return ContentDir() + "/" + relative; }

}  // namespace content
