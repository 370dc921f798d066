#!/usr/bin/env bash
# Builds the libFuzzer harnesses in fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/), and runs each for SECONDS (default 60).
#   bash scripts/fuzz.sh [SECONDS]
# Corpora grow in build-fuzz/corpus/<harness>, seeded from the sample data (build/gamedata,
# when a normal build made it) and fuzz/seeds. A crash, leak or time-out is kept in
# build-fuzz/findings/<harness>/ and makes the script fail. Each run is added to
# build-fuzz/fuzz-record.txt (date, harness, seconds, inputs tried, result).
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_SECONDS="${1:-60}"
ROOT="$PWD"
OUT="$ROOT/build-fuzz"

# FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION: the usual mark of a fuzzing build (script steps
# give up on endless loops sooner, see script/script.h).
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link -fno-omit-frame-pointer -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION"
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" "${LAUNCHER[@]}" >/dev/null
HARNESSES=(script map save_image replay picture settings zip kept_piece read_marks)
cmake --build "$OUT" -j "$(nproc)" --target fuzz_seeds "${HARNESSES[@]/#/fuzz_}"

# Seeds: the sample data, hand-made text seeds, and the written picture and save seeds.
SEEDS="$OUT/seeds"
rm -rf "$SEEDS"
mkdir -p "$SEEDS"/{script,map,replay,settings,kept_piece,read_marks}
ASAN_OPTIONS=detect_leaks=0 "$OUT/fuzz/fuzz_seeds" "$SEEDS"
cp fuzz/seeds/script/* "$SEEDS/script/"
cp fuzz/seeds/map/* "$SEEDS/map/"
cp fuzz/seeds/replay/* "$SEEDS/replay/"
cp fuzz/seeds/settings/* "$SEEDS/settings/"
cp fuzz/seeds/read_marks/* "$SEEDS/read_marks/"
if [ -d build/gamedata ]; then
  find build/gamedata/SIN -type f -exec cp {} "$SEEDS/script/" \; 2>/dev/null || true
  find build/gamedata/MAP -type f -exec cp {} "$SEEDS/map/" \; 2>/dev/null || true
  # Scene-sized pictures cut to their first 64 kB: the readers' paths, not the megabytes.
  for f in build/gamedata/BMP/*; do
    [ -f "$f" ] && head -c 65536 "$f" > "$SEEDS/picture/sample_$(basename "$f")"
  done
else
  echo "fuzz: no build/gamedata (run scripts/setup.sh first): sample data not used as seeds"
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$OUT/logs"
failed=()
for h in "${HARNESSES[@]}"; do
  corpus="$OUT/corpus/$h"
  findings="$OUT/findings/$h"
  mkdir -p "$corpus" "$findings"
  maxlen=4096
  [ "$h" = picture ] && maxlen=65536
  [ "$h" = kept_piece ] && maxlen=65536
  log="$OUT/logs/$h.log"
  echo "fuzz: $h for ${RUN_SECONDS}s"
  status=0
  "$OUT/fuzz/fuzz_$h" -max_total_time="$RUN_SECONDS" -timeout=25 -rss_limit_mb=2048 \
    -max_len="$maxlen" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$SEEDS/$h" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^stat::.*//; s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then result=clean; else result="FOUND (see $log)"; failed+=("$h"); fi
  echo "fuzz: $h: ${runs:-?} inputs in ${took:-$RUN_SECONDS}s, $(ls "$corpus" | wc -l) in corpus: $result"
  printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$h" "${took:-$RUN_SECONDS}" "${runs:-?}" "$result" \
    >>"$OUT/fuzz-record.txt"
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|SUMMARY|runtime error|Test unit written|deadly signal|timeout" "$log" | head -20 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}"
  exit 1
fi
echo "fuzz: all harnesses clean"
