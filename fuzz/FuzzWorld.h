// The one quiet world the fuzz targets share: preferences in memory, no log
// file, nothing below an error on the terminal (a reader that complains about
// bad input is doing its job; thousands of warnings a second would drown the
// fuzzer's own output).
#pragma once

#include <string>

#include "engine/scene/World.h"

namespace fuzz {

// The shared world, made on first use; it is the current world afterwards.
eng::World& QuietWorld();
// Removes the keys a reader may have written while reading `key` (the key itself
// and the copies kept aside as "<key>.broken", "<key>.broken2", ...), so inputs
// don't pile up in the store.
void ForgetKey(const std::string& key);
// A fresh empty folder of this process under the temporary folder.
std::string ScratchFolder();

}  // namespace fuzz
