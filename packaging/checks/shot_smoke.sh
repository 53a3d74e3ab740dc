#!/usr/bin/env bash
# Runs a screenshot program under Xvfb (Mesa's software renderer) and checks
# that it wrote a PNG. In the arguments, @OUT@ becomes the PNG's path and
# @DATA@ a fresh data folder.
#   packaging/checks/shot_smoke.sh PROGRAM ARGS...
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prog=$1; shift
args=()
for a in "$@"; do
  a=${a//@OUT@/$tmp/shot.png}
  args+=("${a//@DATA@/$tmp/data}")
done
mkdir -p "$tmp/data"
export LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0
if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$prog" "${args[@]}" >"$tmp/log" 2>&1; then
  echo "${prog##*/} failed:" >&2; tail -30 "$tmp/log" >&2; exit 1
fi
if [ ! -s "$tmp/shot.png" ] || [ "$(head -c 8 "$tmp/shot.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  echo "${prog##*/} wrote no PNG:" >&2; tail -30 "$tmp/log" >&2; exit 1
fi
echo "${prog##*/}: $(stat -c %s "$tmp/shot.png") bytes of PNG"
