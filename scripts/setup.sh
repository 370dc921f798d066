#!/usr/bin/env bash
# Installs what is missing (Debian 12), configures and builds orvane into ./build.
# Used by scripts/run.sh, scripts/package.sh and scripts/test.sh; safe to run again.
# ORVANE_BUILD_TARGETS (names separated by spaces) builds only those targets; unset builds
# everything. ORVANE_PLAY_ONLY=1 installs only what building and playing need (run.sh,
# package.sh), not the test, benchmark and fuzzing packages.
set -euo pipefail
cd "$(dirname "$0")/.."

# Building and playing (build-essential brings dpkg-shlibdeps for the package).
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libfontconfig-dev fonts-wqy-zenhei timgm6mb-soundfont
  libtomlplusplus-dev libcli11-dev libstb-dev libzip-dev ccache
  libfluidsynth-dev libflac-dev
  # Self-voicing: the desktop's speech service and espeak-ng's library with its Mandarin voice.
  libspeechd-dev libespeak-ng-dev espeak-ng-data
)
# Testing: GoogleTest, the benchmarks, the desktop-file and metainfo validators of the install
# test, and for fuzzing (scripts/fuzz.sh) clang with libFuzzer and its sanitizer runtimes. gcc's
# own sanitizer runtimes (scripts/sanitize.sh) come with build-essential.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  # The include-order test (python3), the format check in CI and scripts/tidy.sh.
  python3 clang-format clang-tidy
  clang libfuzzer-14-dev libclang-rt-14-dev
)
[ "${ORVANE_PLAY_ONLY:-}" = 1 ] || PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# In CI (CI=true) warnings are errors; elsewhere they are shown and the build goes on.
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DORVANE_WERROR="$WERROR" "${LAUNCHER[@]}" >/dev/null
if [ -n "${ORVANE_BUILD_TARGETS:-}" ]; then
  read -r -a targets <<< "$ORVANE_BUILD_TARGETS"
  cmake --build build -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build build -j "$(nproc)"
fi
