#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the fuzzers and the benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ninja-build
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  libbullet-dev
  # the window and the renderer, and the rendering tests on a virtual display with Mesa's llvmpipe
  libsdl2-dev libepoxy-dev libstb-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  libtinygltf-dev  # the models (.glb); its header is compiled into the game, the web build too
  zlib1g-dev  # the icon maker writes PNG files
  desktop-file-utils pngcheck groff-base  # checks of the installed desktop entry, icon, manual page
  libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core  # the game's sound and the interface's text
  python3  # the scripts that make the models (assets/) and their test
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null; then
  sudo_cmd=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
