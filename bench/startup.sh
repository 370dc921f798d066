#!/usr/bin/env bash
# Start-up and memory of the windowed game under Xvfb: time from exec to the first frame in
# the window, and peak resident memory, over several runs, on the sample data without music
# (the synthesiser and its sound bank add about 15 MB) and, for reference, with it.
# usage: bench/startup.sh [RUNS]   (needs build/orvane, build/gamedata and Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
program="$PWD/build/orvane"
data="$PWD/build/gamedata"
[ -x "$program" ] && [ -d "$data/SIN" ] || { echo "build the game first: bash scripts/run.sh" >&2; exit 1; }

work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1.5

# The sample data without its MUSIC folder.
mkdir -p "$work/nomusic"
for entry in "$data"/*; do
  case "$(basename "$entry")" in MUSIC|music|SAVE) ;; *) ln -s "$entry" "$work/nomusic/" ;; esac
done
printf 'wait 1500\nclose\n' > "$work/replay.txt"

# One run: prints "<ms to first frame> <peak RSS in KB>". Further arguments are variables
# for the run.
measure() {
  local dataDir="$1"
  shift
  local start
  start=$(date +%s%N)
  env "$@" DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" ORVANE_FIRST_FRAME_STAMP=1 \
    /usr/bin/time -f 'peak %M' "$program" --data "$dataDir" --save-dir "$work/saves" \
    --replay "$work/replay.txt" >"$work/out" 2>&1 || true
  local frame peak
  frame=$(sed -n 's/^orvane: first frame at \([0-9]*\)$/\1/p' "$work/out")
  peak=$(sed -n 's/^peak \([0-9]*\)$/\1/p' "$work/out")
  if [ -z "$frame" ] || [ -z "$peak" ]; then
    echo "run failed:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  echo "$(( (frame - start) / 1000000 )) $peak"
}

report() {
  local label="$1" dataDir="$2"
  shift 2
  measure "$dataDir" "$@" >/dev/null  # warm the file cache
  local results=()
  for _ in $(seq "$runs"); do results+=("$(measure "$dataDir" "$@")"); done
  printf '%s\n' "${results[@]}" | sort -n | awk -v label="$label" -v n="$runs" '
    { ms[NR] = $1; kb[NR] = $2; if ($2 > maxkb) maxkb = $2 }
    END {
      printf "%-14s first frame: median %d ms (min %d, max %d)   peak RSS: max %.1f MB   (%d runs)\n",
             label, ms[int((n + 1) / 2)], ms[1], ms[n], maxkb / 1024, n
    }'
}

echo "orvane start-up under Xvfb ($("$program" --version)); goals: first frame <= 150 ms, peak RSS <= 34 MB without music, <= 45 MB with it"
echo "(load average: $(cut -d' ' -f1-3 /proc/loadavg); the machine's other work slows every figure)"
report "without music" "$work/nomusic"
report "with music" "$data"
# The GL path the game used before, in the same run, for comparison.
report "GL, no music" "$work/nomusic" SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1
