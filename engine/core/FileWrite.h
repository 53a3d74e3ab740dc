// ReplaceFile: writes a whole file so that a crash, a full disk or a failed
// close never leaves it half written or empty. The bytes go to a new file
// beside it, are synced, and only then renamed over the old one; on any
// failure the new file is removed and the old one stays as it was.
// Every file the game rewrites in place goes through here.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// False, with the reason in *why, when the file could not be replaced.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* why);

}  // namespace eng
