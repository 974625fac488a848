#!/usr/bin/env bash
# One entry point for newcomers and CI: installs what the build needs (only what is
# missing), then builds and runs the game, the tests or the benchmarks.
#
#   scripts/dev.sh run      build and start the game
#   scripts/dev.sh test     build and run the whole test suite headless
#   scripts/dev.sh bench    build and run the benchmarks: every engine step by every kernel
#                           side by side, and the game's start against a bare Qt window
#   scripts/dev.sh package  build the Debian package build/<preset>/tarvik_<version>_<arch>.deb
#   scripts/dev.sh windows  cross-build the Windows program build/windows/tarvik.exe and the
#                           zip a Windows user downloads, build/windows/tarvik-<version>-windows-x64.zip
#   scripts/dev.sh web      build the game for the browser into build/web/: the page, its script,
#                           its WebAssembly and the fonts and pictures it loads
#   scripts/dev.sh web-run  build it, then serve build/web/ on the loopback (python3 -m http.server;
#                           TARVIK_WEB_PORT, default 8000) and print the address
#   scripts/dev.sh setup    only install the missing Debian packages, those of every command
#
# Each command installs only the Debian packages it needs that are missing: run the game's
# alone, the others the game's and their own.
#
# TARVIK_PRESET picks the CMake preset (default: "default"; CI uses "ci", "clang" and "asan").
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=${TARVIK_PRESET:-default}

# Debian packages, by what needs them. Each command installs the ones it needs and
# only those missing.
# Building and running the game: the compiler, CMake, Ninja, Qt, the X libraries the
# game talks to directly, the JSON library of the statistics file, and the tools that
# compile the translations in (its faces are compiled in, so it needs no font package).
game_packages=(
  g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev libxkbcommon-dev
  nlohmann-json3-dev gettext python3-polib
)
# The test suite, in addition: Qt's platform interface (the accessibility test switches
# accessibility on through it), the formatter the layout test runs, Google Benchmark
# (the benchmarks are built with the tests), the private X servers and the tools that
# drive them, the accessibility bus a screen reader listens on, the Liberation fonts
# (the standard set-up the font test compares with), AppStream's rules for xgettext (the
# translations' template takes the metainfo's keywords by them), and for the Windows
# program's tests the cross compiler, Wine and the locales it is tried in.
test_packages=(
  qt6-base-private-dev clang-format libbenchmark-dev appstream
  xvfb xdotool numlockx x11-utils
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-liberation2
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
  # The Windows program in another language under Wine: the locales localedef builds.
  locales
)
# The benchmarks (on a virtual X server when there is no display).
bench_packages=(libbenchmark-dev xvfb)
# Building and checking the Debian package (scripts/check-install.sh too).
package_packages=(dpkg-dev file desktop-file-utils appstream lintian devscripts man-db groff-base)
# Cross-building the Windows program and its zip (with the statistics file's JSON
# library and the translations' tools, as the game).
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nlohmann-json3-dev gettext python3-polib)
# The browser build (scripts/dev.sh web): emscripten, which runs on node, and polib for the
# translations compiled in; the tests add the browser they drive and ImageMagick, whose
# import grabs the Qt window to compare.
web_packages=(cmake ninja-build emscripten nodejs python3-polib)
web_test_packages=(chromium imagemagick)
# The clang preset's compiler.
if [ "$preset" = clang ]; then game_packages+=(clang); fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "scripts/dev.sh: installing packages needs root, and sudo is not installed." >&2
    echo "Run this as root, or install sudo (as root: apt-get install sudo; adduser $(id -un) sudo; then log in again)," >&2
    echo "or install these packages yourself: ${missing[*]}" >&2
    exit 1
  fi
}

# Installs the packages named that are missing.
setup() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Configures the preset with the tests or without them, with the benchmarks or without
# them (each ON or OFF), then builds the targets named, or everything.
build() {
  local tests=$1 bench=$2
  shift 2
  cmake --preset "$preset" -DTARVIK_BUILD_TESTS="$tests" -DTARVIK_BUILD_BENCH="$bench"
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
  else
    cmake --build --preset "$preset"
  fi
}

# The benchmarks run on one core (TARVIK_BENCH_CPU, default 1), five runs each, medians.
pinned() {
  if command -v taskset >/dev/null; then taskset -c "${TARVIK_BENCH_CPU:-1}" "$@"; else "$@"; fi
}

# Every step by every kernel this processor has, then the same medians side by side:
# one row per step and state, one column per kernel (the default one marked).
bench_engine() {
  local out="build/$preset/bench/engine_bench.txt"
  pinned "build/$preset/bench/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    | tee "$out"
  echo
  echo "Medians side by side:"
  awk '$1 ~ /_median$/ {
      name = substr($1, 1, length($1) - 7); n = split(name, part, "/")
      # step/state/kernel, or step/kernel/size
      last = n; if (part[n] ~ /^[0-9]+$/) last = n - 1
      kernel = part[last]; row = part[1]; for (i = 2; i < last; i++) row = row "/" part[i]
      if (last < n) row = row "/" part[n]
      if (!(kernel in seen)) { seen[kernel] = 1; kernels[++nk] = kernel }
      if (!(row in known)) { known[row] = 1; rows[++nr] = row }
      value[row, kernel] = $2 " " $3
    }
    END {
      printf "%-48s", "step/state"; for (k = 1; k <= nk; k++) printf " %18s", kernels[k]; print ""
      for (r = 1; r <= nr; r++) {
        printf "%-48s", rows[r]
        for (k = 1; k <= nk; k++) printf " %18s", ((rows[r], kernels[k]) in value) ? value[rows[r], kernels[k]] : "-"
        print ""
      }
    }' "$out"
}

# The time until the game's window is on the screen against a bare Qt window, on the
# display there is or on a virtual one.
bench_startup() {
  if [ -n "${DISPLAY:-}" ]; then
    pinned "build/$preset/bench/startup_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" env TARVIK_BENCH_CPU="${TARVIK_BENCH_CPU:-1}" \
      bash -c 'if command -v taskset >/dev/null; then exec taskset -c "$TARVIK_BENCH_CPU" "$0" "$@"; else exec "$0" "$@"; fi' \
      "build/$preset/bench/startup_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  fi
}

# The game for the browser, with Debian's emscripten (no ports: it builds nothing at
# link time), into build/web/.
build_web() {
  export NODE_PATH=/usr/share/nodejs
  local werror=OFF
  if [ "$preset" != default ]; then werror=ON; fi
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_WERROR="$werror" \
    -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF -DTARVIK_WEB_SITE_DIR="$PWD/build/web"
  cmake --build build/web-cmake
}

cmd=${1:-}
case "$cmd" in
  setup)
    setup "${game_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}" "${package_packages[@]}" \
      "${windows_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    ;;
  run)
    setup "${game_packages[@]}"
    build OFF OFF tarvik
    exec "build/$preset/app/tarvik"
    ;;
  test)
    setup "${game_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    build ON ON
    ctest --preset "$preset"
    ;;
  bench)
    setup "${game_packages[@]}" "${bench_packages[@]}"
    build OFF ON engine_bench startup_bench
    bench_engine
    bench_startup
    ;;
  package)
    setup "${game_packages[@]}" "${package_packages[@]}"
    build OFF OFF
    cpack -G DEB --config "build/$preset/CPackConfig.cmake" -B "build/$preset"
    ;;
  windows)
    setup "${windows_packages[@]}" cmake ninja-build
    cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
    cmake --build build/windows --target tarvik_zip
    ls build/windows/tarvik.exe build/windows/tarvik-*-windows-x64.zip
    ;;
  web)
    setup "${web_packages[@]}"
    build_web
    ls build/web/index.html build/web/tarvik.js build/web/tarvik.wasm
    ;;
  web-run)
    setup "${web_packages[@]}" python3
    build_web
    port=${TARVIK_WEB_PORT:-8000}
    echo "Tarvik in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|bench|package|windows|web|web-run|setup" >&2
    exit 2
    ;;
esac
