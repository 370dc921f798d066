#!/usr/bin/env bash
# Sets up, builds and starts the game on the bundled sample data.
# Extra arguments go to the game, e.g. scripts/run.sh --data /path/to/game
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/orvane "$@"
