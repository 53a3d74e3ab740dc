#!/usr/bin/env bash
# The installed game, as `cmake --install` lays it down: every file in its
# GNUInstallDirs place, and the program running from another folder after the
# tree has moved (it finds its content relative to itself). A lone copy of the
# program, with no content beside it, must say so rather than read the source tree.
#   packaging/checks/install_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
id=io.github.dinoherd.Dinoherd
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ASAN_OPTIONS=detect_leaks=0

cmake --install "$build" --prefix "$tmp/staged" >"$tmp/install.log"
mv "$tmp/staged" "$tmp/moved"
prefix=$tmp/moved
status=0
for f in bin/dino_headless share/dinoherd/data/dinosaurs.json share/dinoherd/data/levels \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/man/man6/dino_app.6 share/man/man6/dino_headless.6; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; status=1; }
done
if [ -x "$build/dino_app" ]; then
  [ -x "$prefix/bin/dino_app" ] || { echo "not installed: bin/dino_app" >&2; status=1; }
fi
[ -e "$prefix/share/dinoherd/data/README.md" ] && { echo "the content's README was installed" >&2; status=1; }

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
if ! out=$("$prefix/bin/dino_headless" --seconds 1 --seed 1 --data-dir "$tmp/save" 2>&1); then
  echo "the installed dino_headless failed:" >&2; echo "$out" >&2; status=1
elif ! grep -q 'frames' <<<"$out"; then
  echo "the installed dino_headless printed no frames:" >&2; echo "$out" >&2; status=1
fi
[ -e "$tmp/save/prefs.db" ] || { echo "the installed dino_headless saved nothing in --data-dir" >&2; status=1; }

mkdir -p "$tmp/lone"
cp "$prefix/bin/dino_headless" "$tmp/lone/"
if out=$(env -u DINO_CONTENT_DIR "$tmp/lone/dino_headless" --seconds 1 --data-dir "$tmp/lone-save" 2>&1); then
  echo "a lone copy of dino_headless ran without its content (it found: $(grep -o 'data in .*' <<<"$out"))" >&2
  status=1
elif ! grep -q 'no complete content folder' <<<"$out"; then
  echo "a lone copy of dino_headless failed without saying why:" >&2; echo "$out" >&2; status=1
fi

if command -v man >/dev/null; then
  man -l "$prefix/share/man/man6/dino_app.6" 2>/dev/null | grep -q -- '--data-dir' ||
    { echo "the man page does not list --data-dir" >&2; status=1; }
fi
[ $status -eq 0 ] && echo "install check passed ($prefix)"
exit $status
