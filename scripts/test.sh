#!/usr/bin/env bash
# Installs what is missing, then:
#  1. a debug build with AddressSanitizer and UndefinedBehaviorSanitizer (build/debug; the game
#     libraries shared, no benchmarks or screenshot programs) and every test through CTest (the long
#     runs, label "long", are registered only with -DDINO_LONG_TESTS=ON);
#  2. a Release build (build/smoke) that runs every benchmark and screenshot program once and checks
#     the install, the Debian package, the desktop metadata and the README's commands;
#  3. every fuzz target for 30 s.
# Both builds treat a compiler warning as an error (WERROR=0 turns that off).
# JOBS=N sets the parallel jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
werror=ON
[ "${WERROR:-1}" = 0 ] && werror=OFF
scripts/deps.sh --test

cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DDINO_SANITIZE=ON -DDINO_SHARED=ON \
      -DDINO_BENCH=OFF -DDINO_SHOTS=OFF -DDINO_WERROR=$werror >/dev/null
cmake --build build/debug -j"$jobs"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build/debug --output-on-failure -j"$jobs" -LE long
)

cmake -S . -B build/smoke -DCMAKE_BUILD_TYPE=Release -DDINO_TESTS=OFF -DDINO_BENCH=ON -DDINO_SHOTS=ON \
      -DDINO_SMOKE=ON -DDINO_WERROR=$werror >/dev/null
cmake --build build/smoke -j"$jobs"
ctest --test-dir build/smoke --output-on-failure -j"$jobs"

# Every reader of outside input under libFuzzer for a bounded time (fuzz/README.md).
if [ -n "${JOBS:-}" ]; then export DINO_FUZZ_JOBS=${DINO_FUZZ_JOBS:-$JOBS}; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fuzz/run.sh 30
