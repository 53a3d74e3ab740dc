#!/usr/bin/env bash
# Installs what is missing, builds a debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test through CTest (the long runs,
# label "long", are registered only with -DDINO_LONG_TESTS=ON), then runs
# every fuzz target for 30 s.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DDINO_SANITIZE=ON >/dev/null
cmake --build build/debug -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/debug --output-on-failure -j"$(nproc)" -LE long
# The window program's memory and frame-time check needs the player's build: Release, no sanitizer.
cmake -S . -B build/window-check -DCMAKE_BUILD_TYPE=Release -DDINO_TESTS=ON -DDINO_BENCH=OFF >/dev/null
cmake --build build/window-check -j"$(nproc)" --target window_bench
ctest --test-dir build/window-check --output-on-failure -R '^window_level1_memory_and_frames$'
# Every reader of outside input under libFuzzer for a bounded time (fuzz/README.md).
fuzz/run.sh 30
