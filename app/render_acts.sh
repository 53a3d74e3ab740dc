#!/usr/bin/env bash
# Render test of the acts: each act of the game (the road, the merge board,
# the battle, the reward panels, the arena) is brought on screen by its shot
# program under Xvfb with Mesa's software renderer, and its screenshot must
# be the window's size and not blank (many colours, not one fill), and the
# tests' screen check must find nothing on the frame it was taken from
# (DINO_SCREEN_CHECK, app/ShotCheck.h).
#   app/render_acts.sh OUT_DIR RENDER_CHECK ROAD_SHOT BOARD_SHOT BATTLE_SHOT SHOT_REWARDS ARENA_BOARD_SHOT
set -euo pipefail
out=$1 check=$2 road=$3 board=$4 battle=$5 rewards=$6 arena=$7
mkdir -p "$out"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/deps.sh --test installs it)" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1
export DINO_SCREEN_CHECK=1
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
status=0

# act NAME PROGRAM ARGS...: ARGS name the picture @OUT@ and the save folder @DATA@.
act() {
  local name=$1 program=$2
  shift 2
  local data=$out/$name-data png=$out/$name.png args=()
  rm -rf "$data" "$png"
  mkdir -p "$data"
  for a in "$@"; do a=${a//@OUT@/$png}; args+=("${a//@DATA@/$data}"); done
  local ran=0
  xvfb-run -a -s "-screen 0 1024x1024x24" "$program" "${args[@]}" >"$data/log.txt" 2>&1 || ran=$?
  if [ ! -s "$png" ]; then
    echo "FAIL $name: no screenshot" >&2
    tail -5 "$data/log.txt" >&2
    status=1
    return
  fi
  if grep -q "^screen check: " "$data/log.txt"; then
    echo "FAIL $name: the screen check's findings on the screenshot's frame:" >&2
    grep "^screen check: " "$data/log.txt" >&2
    status=1
  elif [ "$ran" -ne 0 ]; then
    echo "FAIL $name: exit code $ran" >&2
    tail -5 "$data/log.txt" >&2
    status=1
  fi
  # A blank frame is one colour (or a clear colour and a few edges); an act on screen has hundreds.
  "$check" "$png" size 540 960 colours 200 || status=1
}

game=(--size 540x960 --seed 7 --data-dir @DATA@ --screenshot @OUT@)
act road "$road" death "${game[@]}" --after 0.5 --seconds 1.0
act board "$board" "${game[@]}" --after 0.5 --seconds 1.0
act battle "$battle" @OUT@ --size 540x960
act rewards "$rewards" wheel "${game[@]}" --after 12 --seconds 12.5
act arena "$arena" "${game[@]}" --after 0.5 --seconds 1.0
exit $status
