#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build, its dependencies named from
# the libraries the programs link, unpacked with `dpkg -x` into a temporary
# root, and the unpacked headless program run from another folder.
#   packaging/checks/package_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
id=io.github.dinoherd.Dinoherd
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ASAN_OPTIONS=detect_leaks=0

cd "$tmp"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2; exit 1
fi
deb=$(ls "$tmp"/pkg/*.deb)
status=0
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsqlite3 libpugixml fonts-noto-core; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib: $depends" >&2; status=1; }
done
if [ -x "$build/dino_app" ]; then
  grep -q libsdl2 <<<"$depends" || { echo "the package does not depend on SDL2: $depends" >&2; status=1; }
fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "the package's section is not games" >&2; status=1; }

dpkg -x "$deb" "$tmp/root"
for f in usr/bin/dino_headless usr/share/dinoherd/data/dinosaurs.json usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man6/dino_app.6; do
  [ -e "$tmp/root/$f" ] || { echo "not in the package: $f" >&2; status=1; }
done
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
if ! out=$(env -u DINO_CONTENT_DIR "$tmp/root/usr/bin/dino_headless" --seconds 1 --seed 1 --data-dir "$tmp/save" 2>&1) ||
   ! grep -q "frames" <<<"$out"; then
  echo "the packaged dino_headless failed:" >&2; echo "$out" >&2; status=1
fi
[ $status -eq 0 ] && echo "package check passed: ${deb##*/} (Depends: $depends)"
exit $status
