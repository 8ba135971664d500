#!/usr/bin/env bash
# Set-up for Debian 12: installs the packages the build needs, configures and
# builds. "./setup.sh run" then starts the game, "./setup.sh test" runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-multimedia-dev libxcb1-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev googletest
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  desktop-file-utils appstream
  espeak-ng qt6-translations-l10n
  poppler-utils
)
# The libFuzzer entries of the readers (./setup.sh fuzz) need clang and its runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}

case "${1:-build}" in
  run)
    install_packages
    build build
    exec ./build/bin/game "${@:2}"
    ;;
  test)
    install_packages
    build build
    ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  sanitize)
    install_packages
    build build-asan -DPM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900
    ;;
  fuzz)
    install_packages
    # Without clang the fuzz step says so and is skipped.
    install_packages "${FUZZ_PACKAGES[@]}" || echo "fuzz: clang could not be installed"
    exec .ci/fuzz "${@:2}"
    ;;
  build)
    install_packages
    build build
    ;;
  *)
    echo "usage: $0 [build|run|test|sanitize|fuzz [RUNS [ENTRY...]]]" >&2
    exit 2
    ;;
esac
