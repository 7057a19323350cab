#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, and only those missing.
# `install-deps.sh run` leaves out the cross builds' and the browser build's packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev libimgui-dev libstb-dev
  libfreetype-dev librsvg2-dev fonts-dejavu-core
  xvfb xauth xdotool
)
# `run` (./dev run): only what builds and plays the game. Everything else also gets:
if [ "${1:-}" != run ]; then
  packages+=(
    # The clang and libc++ build (preset libcxx): the compiler, its standard library and its
    # ThreadSanitizer runtime; GoogleTest from its sources (the prebuilt one is for libstdc++).
    clang libc++-14-dev libc++abi-14-dev libclang-rt-14-dev googletest
    # The browser build (./dev web, preset web): Emscripten and node; its tests drive headless
    # Chromium over the DevTools protocol from Debian's python3.
    emscripten nodejs chromium python3-websocket
  )
fi
# FUZZ=1: also clang and its libFuzzer runtime, for the optional fuzz targets (fuzz/) (the
# libc++ build needs them anyway now; kept for the instructions that name it).
if [ "${FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
