#!/usr/bin/env bash
# Sets up, builds and runs every test (headless: no display or sound card needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
(cd build && ctest --output-on-failure -j "$(nproc)")
# CI also checks the formatting of the lines changed since scripts/format-base, runs the suite
# under the sanitizers and fuzzes every reader for a minute.
if [ "${CI:-}" = true ]; then
  bash scripts/format_check.sh
  bash scripts/sanitize.sh
  bash scripts/fuzz.sh 60
fi
