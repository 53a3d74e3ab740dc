#!/usr/bin/env bash
# Render test: starts the game under Xvfb with Mesa's software renderer,
# takes a screenshot of the loading screen and one of the game scene (each
# run with a fresh save folder), and checks their size, that they are not
# blank, and that the loading bar and the coin counter show where the
# layout puts them.
#   app/render_test.sh DINO_APP RENDER_CHECK OUT_DIR
set -euo pipefail
app=$1
check=$2
out=$3
mkdir -p "$out"
rm -rf "$out/loading-data" "$out/game-data"
rm -f "$out/loading.png" "$out/game.png"

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/deps.sh --test installs it)" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
# The GL and D-Bus system libraries leak at exit; that is not ours to find.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

shoot() {  # name after-seconds quit-seconds
  xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$app" --size 540x960 --seed 7 --data-dir "$out/$1-data" \
    --screenshot "$out/$1.png" --after "$2" --seconds "$3" >"$out/$1.log" 2>&1 || {
    echo "the game failed while taking the $1 screenshot:" >&2
    cat "$out/$1.log" >&2
    exit 1
  }
  [ -f "$out/$1.png" ] || { echo "no $1 screenshot was written:" >&2; cat "$out/$1.log" >&2; exit 1; }
}

# The bar fills in 1.5 s: at 0.8 s it is about half full.
shoot loading 0.8 1.2
# The game scene comes after the bar and the wait for the remote configuration (at most 5 s more).
shoot game 9 9.5

# Boxes are parts of the rectangles the scenes' layout files give their objects
# (content/data/ui/*.json), so the checks follow the layout when it changes.
ui=$(cd "$(dirname "$0")/.." && pwd)/content/data/ui
status=0
# Loading screen: at 0.8 s the bar is about half full: its left end shows the
# bar's colour over its whole height, its right end is still dark.
"$check" "$out/loading.png" \
  size 540 960 \
  colours 4 \
  layout "$ui/loading.json" \
  share "LoadingPanel/Bar[0.05,0.15,0.1,0.85]" LoadingPanel/Bar 30 0.9 \
  darker "LoadingPanel/Bar[0.9,0.15,0.95,0.85]" "LoadingPanel/Bar[0.05,0.15,0.1,0.85]" 0.5 || status=1
# Game scene: the coin counter: its coin icon, the count in the middle of its
# text box in the text's colour, and its background darker than the sky above it.
"$check" "$out/game.png" \
  size 540 960 \
  colours 8 \
  layout "$ui/game.json" \
  share "Coin/CoinIcon[0.3,0.3,0.7,0.7]" Coin/CoinIcon 30 0.9 \
  share "Coin/CoinText[0.3,0.1,0.7,0.9]" Coin/CoinText 40 0.02 \
  darker "Coin/Background[0.75,0.3,0.85,0.7]" "Coin[0.75,-0.5,0.85,-0.3]" 0.85 || status=1
exit $status
