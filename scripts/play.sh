#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
# The compiler's output goes to build/release/build.log and is shown only when the build fails.
# JOBS=N sets the parallel build jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mkdir -p build/release
log=build/release/build.log
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
# A headless run needs neither the window program nor its libraries; the window
# build also makes the headless program and the man page, so `cmake --install` has them.
targets=(dino_app dino_headless dino_man)
run=dino_app
[ "$headless" = 1 ] && targets=(dino_headless dino_man) && run=dino_headless
echo "Building the game (Release; compiler output in $log) ..."
if ! { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDINO_TESTS=OFF -DDINO_BENCH=OFF -DDINO_SHOTS=OFF &&
       cmake --build build/release -j"${JOBS:-$(nproc)}" --target "${targets[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; the output above is also in $log." >&2
  exit 1
fi
exec "build/release/$run" "$@"
