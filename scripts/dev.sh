#!/usr/bin/env bash
# One entry point for newcomers and CI: installs what the build needs (only what is
# missing), then builds and runs the game, the tests or the benchmarks.
#
#   scripts/dev.sh run      build and start the game
#   scripts/dev.sh test     build and run the whole test suite headless
#   scripts/dev.sh bench    build and run the engine benchmarks
#   scripts/dev.sh package  build the Debian package build/<preset>/tarvik_<version>_<arch>.deb
#   scripts/dev.sh windows  cross-build the Windows program build/windows/tarvik.exe and the
#                           zip a Windows user downloads, build/windows/tarvik-<version>-windows-x64.zip
#   scripts/dev.sh setup    only install the missing Debian packages
#
# TARVIK_PRESET picks the CMake preset (default: "default"; CI uses "ci", "clang" and "asan").
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=${TARVIK_PRESET:-default}

# Build and test dependencies, as Debian package names.
packages=(
  g++ clang cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-base-private-dev libxcb1-dev libxkbcommon-dev xvfb xdotool
  libbenchmark-dev
  dbus-daemon at-spi2-core python3-pyatspi numlockx
  fonts-liberation2
  dpkg-dev file desktop-file-utils appstream
  lintian devscripts man-db groff-base
  # The Windows program (scripts/dev.sh windows) and its tests under Wine.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 numlockx x11-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

setup() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake --preset "$preset"
  cmake --build --preset "$preset"
}

cmd=${1:-}
case "$cmd" in
  setup)
    setup
    ;;
  run)
    setup
    build
    exec "build/$preset/app/tarvik"
    ;;
  test)
    setup
    build
    ctest --preset "$preset"
    ;;
  bench)
    setup
    build
    "build/$preset/bench/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    ;;
  package)
    setup
    build
    cpack -G DEB --config "build/$preset/CPackConfig.cmake" -B "build/$preset"
    ;;
  windows)
    setup
    cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
    cmake --build build/windows --target tarvik_zip
    ls build/windows/tarvik.exe build/windows/tarvik-*-windows-x64.zip
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|bench|package|windows|setup" >&2
    exit 2
    ;;
esac
