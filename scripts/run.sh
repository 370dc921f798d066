#!/usr/bin/env bash
# Sets up, builds and starts the game on the bundled sample data (a display is needed; the
# first run installs and builds for a while).
# Extra arguments go to the game, e.g. scripts/run.sh --data /path/to/game
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the game needs: the program and the sample data (no tests, no benchmarks).
ORVANE_PLAY_ONLY=1 ORVANE_BUILD_TARGETS="orvane orvane_assets orvane_music_assets" bash scripts/setup.sh
exec ./build/orvane "$@"
