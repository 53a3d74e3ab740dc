#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs every target.
#   fuzz/run.sh                 each target for 30 s (what CI runs)
#   fuzz/run.sh SECONDS         each target for SECONDS
#   fuzz/run.sh --runs N        each target for N inputs (the long run)
#   fuzz/run.sh ... -- NAME...  only those targets
# Targets run side by side. A crash, a sanitizer report or a hang fails the
# run: the input is printed, kept under build/fuzz/artifacts and copied to
# fuzz/regressions/<target>/ so the ordinary test suite replays it from then on.
# DINO_FUZZ_BUILD names another build folder (default build/fuzz),
# DINO_FUZZ_FINDINGS another folder for the failing inputs (the long test run
# keeps both in its own build folder and leaves the source tree alone),
# DINO_FUZZ_JOBS bounds the build and the parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

limit=(-max_total_time=30)
what="30 s"
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); what="$2 inputs"; shift 2 ;;
    --) shift; only=("$@"); break ;;
    *[!0-9]*|"") echo "usage: fuzz/run.sh [SECONDS | --runs N] [-- TARGET...]" >&2; exit 2 ;;
    *) limit=(-max_total_time="$1"); what="$1 s"; shift ;;
  esac
done

if ! command -v clang++ >/dev/null; then
  echo "fuzz/run.sh needs clang (scripts/deps.sh --test installs it)" >&2
  exit 1
fi

build=${DINO_FUZZ_BUILD:-$root/build/fuzz}
findings=${DINO_FUZZ_FINDINGS:-$root/fuzz/regressions}
log=$build/build.log
mkdir -p "$build"
if ! { CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDINO_FUZZ=ON \
        -DDINO_TESTS=OFF -DDINO_BENCH=OFF -DDINO_APP=OFF ${DINO_FUZZ_CMAKE_ARGS:-} &&
       cmake --build "$build" --target fuzz_all -j"${DINO_FUZZ_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  echo "building the fuzz targets failed; the end of $log:" >&2
  tail -40 "$log" >&2
  exit 1
fi

targets=()
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {  # name
  local name=$1 work=$build/corpus/$1 art=$build/artifacts/$1
  mkdir -p "$work" "$art"
  local dirs=("$work")
  [ -d "$root/fuzz/corpus/$name" ] && dirs+=("$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/regressions/$name" ] && dirs+=("$root/fuzz/regressions/$name")
  # Seed and regression folders are read; only the working corpus is written.
  "$build/fuzz_$name" "${limit[@]}" -timeout=10 -rss_limit_mb=2560 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$art/" "${dirs[@]}" >"$build/$name.log" 2>&1
}

jobs=${DINO_FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))}
echo "fuzzing ${#targets[@]} targets for $what each, $jobs at a time"
pids=() names=()
failed=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done
  run_one "$name" &
  pids+=($!) names+=("$name")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed+=("${names[$i]}"); fi
done

for name in "${targets[@]}"; do
  stats=$(grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$build/$name.log" |
          sed 's/^stat:://; s/: */=/' | tr '\n' ' ' || true)
  cov=$(grep -oE 'cov: [0-9]+' "$build/$name.log" | tail -1 || true)
  printf '  %-20s %s %s\n' "$name" "$cov" "$stats"
done

if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "=== fuzz target $name failed; its log ends:" >&2
    tail -60 "$build/$name.log" >&2
    for f in "$build/artifacts/$name"/*; do
      [ -f "$f" ] || continue
      mkdir -p "$findings/$name"
      cp "$f" "$findings/$name/"
      echo "--- input ${f##*/} (kept in $findings/$name/; commit it under fuzz/regressions/$name/), as hex:" >&2
      od -An -tx1 -v "$f" | head -40 >&2
    done
  done
  exit 1
fi
echo "fuzzing passed"
