/*
 * Builds the name table from the same list as the enumeration, so a member's value is also its
 * index here.
 */
#include "foundation/TextKey.h"

namespace {

constexpr std::string_view kNames[] = {
#define DINO_TEXT_KEY_NAME(name) #name,
    DINO_TEXT_KEYS(DINO_TEXT_KEY_NAME)
#undef DINO_TEXT_KEY_NAME
};
// Stops the build if the list grows or shrinks without kTextKeyCount.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kTextKeyCount);

}  // namespace

std::string_view ToString(TextKey key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kTextKeyCount ? kNames[i] : std::string_view();
}
