#!/usr/bin/env bash
# Checks that the C++ lines changed since a base commit are formatted as .clang-format says:
# prints what clang-format would change there and fails when it would change anything. Lines
# nobody touched are left as they are (the tree is never reformatted at once).
#
# The base is the commit in scripts/format-base, a commit of main. Move it (write a newer commit
# of main into the file) when work begun before a style change is merged, or when a commit's
# lines should no longer be checked; scripts/test.sh runs this in CI (CI=true).
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(tr -d '[:space:]' < scripts/format-base)
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  # A shallow clone holds too little history: fetch the rest.
  git fetch --quiet --unshallow 2>/dev/null || true
fi
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "format check: the base commit $base (scripts/format-base) is not in this clone" >&2
  exit 1
fi
changes=$(git diff -U0 --no-color "$base" -- '*.cpp' '*.h' | clang-format-diff -p1)
if [ -n "$changes" ]; then
  printf '%s\n' "$changes"
  echo "format check: the lines above, changed since $base, are not formatted as .clang-format says" >&2
  echo "(clang-format-diff -i -p1 on 'git diff -U0 $base' formats them)" >&2
  exit 1
fi
