#!/usr/bin/env bash
# Set-up for Debian 12: installs the packages the build needs, configures and
# builds. "./setup.sh run" then starts the game, "./setup.sh test" runs the tests,
# "./setup.sh soak [MINUTES] [SEED]" plays both programs under the sanitizers.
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
  openbox xdotool x11-utils imagemagick xclip wmctrl python3 iproute2 gdb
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
    # Each test binary again whole and shuffled: tests that leak into the next.
    .ci/whole build
    ;;
  sanitize)
    install_packages
    build build-asan -DPM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900 -LE soak
    ;;
  soak)
    # The real programs under the sanitizers for MINUTES each (3 by default),
    # both at once, from SEED or a new seed each run.
    install_packages
    build build-asan -DPM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    minutes=${2:-3}
    PM_SOAK_MINUTES=$minutes PM_SOAK_SEED=${3:-} \
      ctest --test-dir build-asan -L soak --output-on-failure --parallel 2 --timeout $((${minutes%.*} * 60 + 900))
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
    echo "usage: $0 [build|run|test|sanitize|soak [MINUTES [SEED]]|fuzz [RUNS [ENTRY...]]]" >&2
    exit 2
    ;;
esac
