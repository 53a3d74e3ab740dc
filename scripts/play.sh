#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDINO_TESTS=OFF -DDINO_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target dino_app
exec build/release/dino_app "$@"
