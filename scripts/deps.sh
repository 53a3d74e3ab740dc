#!/usr/bin/env bash
# Installs the Debian packages the game needs and that are missing.
#   scripts/deps.sh          what building and playing need
#   scripts/deps.sh --test   also what the tests need (GoogleTest, Benchmark, Xvfb, Mesa, clang for the fuzzers)
set -euo pipefail

pkgs=(build-essential cmake pkg-config
      libglm-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libpng-dev libfontconfig-dev
      fonts-noto-core fonts-noto-cjk)
if [ "${1:-}" = "--test" ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool libgl1-mesa-dri clang libclang-rt-14-dev)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
