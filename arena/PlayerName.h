// The player's arena name as the game keeps it: valid UTF-8 (a broken byte
// becomes U+FFFD, so the stored text reads back equal to the one in memory),
// no control characters, at most kMaxPlayerNameChars characters, and empty
// when it holds only blanks. Markup in it is never interpreted: every text
// control that shows it is a plain one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arena {

// Characters (code points) a name may have; the input field stops there too.
inline constexpr int kMaxPlayerNameChars = 24;

// The name as kept: see above.
std::string CleanPlayerName(std::string_view typed, size_t maxChars = kMaxPlayerNameChars);

// True when the text holds only blanks (or nothing).
bool IsBlankName(std::string_view text);

}  // namespace arena
