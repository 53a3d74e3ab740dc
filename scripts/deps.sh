#!/usr/bin/env bash
# Installs the Debian packages the game needs and that are missing.
#   scripts/deps.sh          what building and playing need (and sqlite3 for the README's tester line)
#   scripts/deps.sh --test   also what the tests need (GoogleTest, Benchmark, Xvfb, Mesa, clang and the
#                            runtime of the installed clang for the fuzzers, the desktop metadata validators)
set -euo pipefail

pkgs=(build-essential cmake pkg-config
      libglm-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libpng-dev libfontconfig-dev
      fonts-noto-core fonts-noto-cjk sqlite3)
test=0
if [ "${1:-}" = "--test" ]; then
  test=1
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool libgl1-mesa-dri clang
         desktop-file-utils appstream file python3)
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
updated=0
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ $updated = 0 ]; then "${sudo[@]}" apt-get update -q; updated=1; fi
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${pkgs[@]}"
# libFuzzer and the sanitizer runtimes come in the package of the installed clang's own version.
if [ $test = 1 ]; then
  major=$(clang -dumpversion | cut -d. -f1)
  install_missing "libclang-rt-$major-dev"
fi
