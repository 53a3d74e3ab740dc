#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
# The compiler's output goes to build/release/build.log and is shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mkdir -p build/release
log=build/release/build.log
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
# A headless run needs neither the window program nor its libraries.
target=dino_app
[ "$headless" = 1 ] && target=dino_headless
echo "Building the game (Release; compiler output in $log) ..."
if ! { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDINO_TESTS=OFF -DDINO_BENCH=OFF &&
       cmake --build build/release -j"$(nproc)" --target "$target"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; the output above is also in $log." >&2
  exit 1
fi
exec "build/release/$target" "$@"
