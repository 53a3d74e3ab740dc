#!/usr/bin/env bash
# Regenerates every picture of docs/screenshots through the programs that
# make them (the game and its test-only shot programs), under Xvfb with Mesa's
# software renderer, each with a fresh save folder. The programs write
# compressed PNGs.
#   scripts/gallery.sh [BUILD_DIR]      (default build/rel; builds the programs it needs)
#   ONLY="battle game" scripts/gallery.sh   regenerates only those pictures
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/rel}
out=$root/docs/screenshots
programs=(dino_app board_shot results_shot road_shot arena_form_shot arena_board_shot battle_shot shot_rewards dino_shots kind_sheet)

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/deps.sh --test installs it)" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target "${programs[@]}"

export LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()

wanted() { [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $1 "* ]]; }

# shot NAME PROGRAM ARGS...: the program writes $out/NAME.png (the ARGS name it as @OUT@, its data as @DATA@).
shot() {
  local name=$1 program=$2
  shift 2
  wanted "$name" || return 0
  local data=$work/$name png=$out/$name.png args=()
  mkdir -p "$data"
  rm -f "$png"
  for a in "$@"; do a=${a//@OUT@/$png}; args+=("${a//@DATA@/$data}"); done
  echo "  $name.png ($program)"
  if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$build/$program" "${args[@]}" >"$data/log.txt" 2>&1 || [ ! -s "$png" ]; then
    echo "    failed:" >&2
    tail -5 "$data/log.txt" >&2
    failed+=("$name")
  fi
}

game=(--size 540x960 --seed 7 --data-dir @DATA@ --screenshot @OUT@)
shot loading dino_app "${game[@]}" --after 0.8 --seconds 1.2
shot game dino_app "${game[@]}" --after 9 --seconds 9.5
shot home-es dino_app "${game[@]}" --lang es --after 9 --seconds 9.5
shot board-drag board_shot "${game[@]}" --after 0.5 --seconds 1.0
shot first-merge-tip results_shot tip "${game[@]}" --after 2.5 --seconds 3.0
shot new-dinosaur results_shot new "${game[@]}" --after 2.5 --seconds 3.0
shot win-panel results_shot win "${game[@]}" --after 2.5 --seconds 3.0
shot death_panel road_shot death "${game[@]}" --after 0.5 --seconds 1.0
shot landing road_shot landing "${game[@]}" --after 0.5 --seconds 1.0
shot followers road_shot formation "${game[@]}" --after 0.5 --seconds 1.0
shot battle battle_shot @OUT@ --size 540x960
shot lucky-boxes-opened-egg shot_rewards lucky "${game[@]}" --after 14 --seconds 14.5
shot lucky-wheel-spinning shot_rewards wheel "${game[@]}" --after 12 --seconds 12.5
shot test-panel dino_shots test @OUT@ @DATA@
shot skinshop dino_shots shop @OUT@ @DATA@
shot monsterbook dino_shots book @OUT@ @DATA@
shot arena-board dino_shots arena @OUT@ @DATA@
shot arena-versus dino_shots versus @OUT@ @DATA@
shot arena-fight dino_shots fight @OUT@ @DATA@
shot arena-name-form arena_form_shot "${game[@]}" --after 0.5 --seconds 1.0
shot ranking-board arena_board_shot "${game[@]}" --after 0.5 --seconds 1.0
shot dinosaur-kinds kind_sheet --size 1200x1500 --data-dir @DATA@ --screenshot @OUT@ --after 1.5 --seconds 2.0
# The run needs a tap and a drag on the window itself (xdotool).
if wanted runner; then
  if command -v xdotool >/dev/null; then
    echo "  runner.png (dino_app, tests/runner/screenshot.sh)"
    bash "$root/tests/runner/screenshot.sh" "$build/dino_app" "$out/runner.png" || failed+=(runner)
  else
    echo "  runner.png kept: xdotool is missing" >&2
  fi
fi

if [ ${#failed[@]} -ne 0 ]; then
  echo "not regenerated: ${failed[*]}" >&2
  exit 1
fi
echo "docs/screenshots regenerated"
