#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone and a few performance checks) over src/ and tools/ with
# the compile commands of build/ (made by cmake, which scripts/setup.sh or any configure runs).
# Any finding fails. Not part of CI: it takes several minutes on two cores (docs/design.md).
#   scripts/tidy.sh [FILE-REGEX]     e.g. scripts/tidy.sh 'src/data/'
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/compile_commands.json ]; then
  echo "tidy: build/compile_commands.json is missing; configure the build first (cmake -S . -B build)" >&2
  exit 1
fi
filter="${1:-$(pwd)/(src|tools)/}"
run-clang-tidy -p build -quiet -j "$(nproc)" "$filter"
