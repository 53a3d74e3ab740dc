#!/usr/bin/env bash
# The mid-run screenshot (docs/screenshots/runner.png): the game under Xvfb, a
# player's tap on the home screen through xdotool, a short drag, and the
# front end's own screenshot three seconds into the run.
#   tests/runner/screenshot.sh DINO_APP OUT.png      (needs xvfb-run and xdotool)
set -euo pipefail
app=$1
out=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
  "$0" --size 540x960 --seed 7 --data-dir "$2" --screenshot "$1" --after 13.6 --seconds 14.5 >"$2/log.txt" 2>&1 &
  pid=$!
  sleep 11  # the loading screen and the wait for the remote configuration
  # Points in the game window (centred on the screen), not on the screen.
  w=$(xdotool search --sync --name "^dinoherd$" | head -1)
  xdotool mousemove --window "$w" 270 540 click 1
  sleep 0.5
  # a short drag to the right; the finger rests before it lets go, so the hero stops
  xdotool mousemove --window "$w" 270 540 mousedown 1 mousemove --window "$w" 285 540 sleep 0.1 \
    mousemove --window "$w" 300 540 sleep 0.6 mouseup 1
  wait $pid' "$app" "$out" "$data"
