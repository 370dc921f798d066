#!/usr/bin/env bash
# Builds the Debian package build/orvane_<version>_<arch>.deb: the game, its tools, the sample
# campaign, desktop entry, icons and manual pages under /usr. Install it with
#   sudo apt-get install ./build/orvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the package holds; the tests are not needed to make it.
ORVANE_PLAY_ONLY=1 ORVANE_BUILD_TARGETS="orvane orvane-tool orvane_assets orvane_music_assets orvane_icons" bash scripts/setup.sh
cd build
rm -f orvane_*.deb
cpack -G DEB
ls orvane_*.deb
