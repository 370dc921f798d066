#!/usr/bin/env bash
# Idle CPU of the windowed game, each thread's share of one core and the whole process's, under
# Xvfb: a still title, a story text and a battle on a copy of the game data without music, the
# battle again in a 2x window, then the story and the battle with their music: on the first
# run (synthesised live while it is kept) and on a second run (played from the kept file).
#
#   bash bench/idle_cpu.sh [PROGRAM] [DATA]     (defaults: build/orvane, build/gamedata)
#
# Environment: SECONDS_PER_SCENE (20), SETTLE_SECONDS (2, after the replay has reached the
# scene), ROUNDS (1: each scene runs that many times over, then the mean, least and most of the
# whole process's share; a figure near a target needs several), ONLY_SCENES ("title story
# battle battle2x story-music-1 story-music-2 battle-music-1 battle-music-2"), SDL_AUDIODRIVER
# (passed on; unset lets SDL pick, as a player's run does), BASELINE (another build of the
# game, played at the same time on displays of its own, on the same replays: both meet the same
# load of the host, which moves every figure on a virtual machine more than most changes do).
# Targets: 0.00 % for the still title and story, at most 0.1 % for the still battle (0.15 % in
# the 2x window), at most 0.5 % for a battle playing its kept music.
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAM="$(realpath "${1:-build/orvane}")"
DATA="$(realpath "${2:-build/gamedata}")"
MEASURE="${SECONDS_PER_SCENE:-20}"
SETTLE="${SETTLE_SECONDS:-2}"
ROUNDS="${ROUNDS:-1}"
BASELINE="${BASELINE:+$(realpath "$BASELINE")}"

if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq xvfb xauth
fi
[ -x "$PROGRAM" ] || { echo "idle_cpu: no program at $PROGRAM (build first)" >&2; exit 1; }
[ -d "$DATA/SIN" ] || { echo "idle_cpu: no game data at $DATA" >&2; exit 1; }
[ -z "$BASELINE" ] || [ -x "$BASELINE" ] || { echo "idle_cpu: no baseline at $BASELINE" >&2; exit 1; }

WORK="$(mktemp -d)"
XVFB_PIDS=()
GAME_PID=""
BASE_PID=""
cleanup() {
  local pid
  for pid in $GAME_PID $BASE_PID "${XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# The data without music: nothing plays, so only the game's own loop can use the processor.
mkdir -p "$WORK/data" "$WORK/save" "$WORK/save-base"
for part in "$DATA"/*; do
  case "$(basename "$part" | tr '[:lower:]' '[:upper:]')" in
    MUSIC) mkdir -p "$WORK/data/$(basename "$part")" ;;
    SAVE) ;;
    *) cp -r "$part" "$WORK/data/" ;;
  esac
done

# Displays of our own: one where the window opens at 1x, one large enough for 2x (and the
# same again for the baseline).
free_display() {
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo "$n"; return; fi
  done
}
# start_xvfb SIZE: a display of that size; its name in DISPLAY_NAME.
start_xvfb() {
  local number
  number="$(free_display)"
  [ -n "$number" ] || { echo "idle_cpu: no free X display number" >&2; exit 1; }
  Xvfb ":$number" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PIDS+=($!)
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
  done
  DISPLAY_NAME=":$number"
}
declare -A BASE_DISPLAY  # the baseline's display beside each of the program's
start_xvfb 1024x768x24
STILL="$DISPLAY_NAME"
start_xvfb 1800x1400x24
LARGE="$DISPLAY_NAME"
if [ -n "$BASELINE" ]; then
  start_xvfb 1024x768x24
  BASE_DISPLAY[$STILL]="$DISPLAY_NAME"
  start_xvfb 1800x1400x24
  BASE_DISPLAY[$LARGE]="$DISPLAY_NAME"
fi
export DISPLAY="$STILL"
# Kept music goes to a cache folder of this run's own, empty at first.
export XDG_CACHE_HOME="$WORK/cache"

TICKS_PER_SECOND="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks (fields 14 and 15; the name in field 2 may hold
# spaces, so count from the closing parenthesis).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# One line per thread: id, nanoseconds on the processor by the scheduler's own count (finer
# than ticks, which a process waking twice a second for a millisecond hardly ever meets), name.
thread_ns() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(cut -d' ' -f1 "$task/schedstat")" \
      "$(tr ' ' '_' <"$task/comm")"
  done 2>/dev/null
}

# start_game KEY PROGRAM DATA DISPLAY SAVE CACHE REPLAY_LINES...: the program on the replay
# (written to KEY.txt, its last line writing the state to KEY.json); its id in STARTED.
start_game() {
  local key="$1" program="$2" data="$3" display="$4" save="$5" cache="$6"
  shift 6
  printf '%s\n' "$@" "state $WORK/$key.json" >"$WORK/$key.txt"
  DISPLAY="$display" XDG_CACHE_HOME="$cache" "$program" --data "$data" --save-dir "$save" \
    --replay "$WORK/$key.txt" >"$WORK/$key.log" 2>&1 &
  STARTED=$!
}

# check_reached KEY PID STATE: the game still runs, in STATE (1 title, 2 story, 3 battle).
check_reached() {
  local key="$1" pid="$2" want="$3" state
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_cpu: the game ended early in '$key':" >&2
    cat "$WORK/$key.log" >&2
    exit 1
  fi
  state="$(sed -n 's/^ *"state": *\([0-9]*\).*/\1/p' "$WORK/$key.json" 2>/dev/null | tail -1)"
  if [ "$state" != "$want" ]; then
    echo "idle_cpu: the replay for '$key' left the game in state '${state:-?}', not $want" >&2
    exit 1
  fi
}

# measure NAME DATA DISPLAY STATE SECONDS_TO_REACH REPLAY_LINES...: the replay must leave the
# game in STATE. With a baseline, it plays the same replay at the same time (as NAME-base).
measure() {
  local name="$1" data="$2" display="$3" want="$4" reach="$5"
  shift 5
  # One entry per game measured: its key (the files' names), its label and its process.
  local keys=("$name") labels=("$name") pids i
  start_game "$name" "$PROGRAM" "$data" "$display" "$WORK/save" "$XDG_CACHE_HOME" "$@"
  GAME_PID=$STARTED
  pids=("$GAME_PID")
  if [ -n "$BASELINE" ]; then
    start_game "$name-base" "$BASELINE" "$data" "${BASE_DISPLAY[$display]}" "$WORK/save-base" \
      "$WORK/cache-base" "$@"
    BASE_PID=$STARTED
    keys+=("$name-base")
    labels+=("$name (baseline)")
    pids+=("$BASE_PID")
  fi
  sleep "$reach"
  sleep "$SETTLE"
  local before=() after=()
  for i in "${!keys[@]}"; do
    check_reached "${keys[i]}" "${pids[i]}" "$want"
    thread_ns "${pids[i]}" >"$WORK/${keys[i]}.threads-before"
    before[i]="$(cpu_ticks "${pids[i]}")"
  done
  sleep "$MEASURE"
  for i in "${!keys[@]}"; do
    after[i]="$(cpu_ticks "${pids[i]}")"
    thread_ns "${pids[i]}" >"$WORK/${keys[i]}.threads-after"
  done
  for i in "${!keys[@]}"; do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  GAME_PID=""
  BASE_PID=""
  for i in "${!keys[@]}"; do
    report "${keys[i]}" "${labels[i]}" "$((after[i] - before[i]))"
  done
}

# report KEY LABEL TICKS: one game's share over the measurement, whole and by thread.
report() {
  local key="$1" name="$2" ticks="$3"
  # The whole process from its threads' nanoseconds (threads that started during the
  # measurement count from zero); the tick count beside it also holds threads that ended.
  awk -v n="$name" -v t="$ticks" -v hz="$TICKS_PER_SECOND" -v s="$MEASURE" \
    -v runs="$WORK/$key.runs" '
    NR == FNR { start[$1] = $2; next }
    { used[FNR] = $2 - ($1 in start ? start[$1] : 0); id[FNR] = $1; comm[FNR] = $3; total += used[FNR] }
    END {
      printf "%-15s %6.3f %% of one core, whole process (%.1f ms in %d s; %d ticks of 1/%d s)\n",
             n, 100 * total / 1e9 / s, total / 1e6, s, t, hz
      for (i = 1; i <= FNR; ++i)
        printf "  thread %-7s %-16s %6.3f %%\n", id[i], comm[i], 100 * used[i] / 1e9 / s
      printf "%.6f\n", 100 * total / 1e9 / s >>runs
    }' "$WORK/$key.threads-before" "$WORK/$key.threads-after"
}

# measure_rounds NAME ...: measure's arguments, ROUNDS times; then the spread of the runs.
measure_rounds() {
  local round
  for round in $(seq "$ROUNDS"); do
    # Every first run starts with nothing kept.
    [[ "$1" != *-music-1 ]] || rm -rf "$XDG_CACHE_HOME" "$WORK/cache-base"
    measure "$@"
  done
  [ "$ROUNDS" -gt 1 ] || return 0
  spread "$1" "$1"
  [ -z "$BASELINE" ] || spread "$1-base" "$1 (baseline)"
}

# spread KEY LABEL: the mean, least and most of one game's rounds.
spread() {
  awk -v n="$2" -v r="$ROUNDS" '
    { sum += $1; if (NR == 1 || $1 < low) low = $1; if (NR == 1 || $1 > high) high = $1 }
    END { printf "%-15s %6.3f %% mean of %d runs (least %.3f %%, most %.3f %%)\n", n, sum / NR, r, low, high }
  ' "$WORK/$1.runs"
}

echo "idle CPU of $PROGRAM on $DATA, ${MEASURE} s per scene${BASELINE:+, beside $BASELINE}"
ONLY=" ${ONLY_SCENES:-title story battle battle2x story-music-1 story-music-2 battle-music-1 battle-music-2} "
wanted() { [[ "$ONLY" == *" $1 "* ]]; }
TITLE=("wait 1500")
# The opening roll runs ten seconds, then the story shows its first text.
STORY=("wait 1000" "click 370 340" "wait 10500")
# Ctrl runs the story and both interludes up to each choice (a second of fast-forward each: a
# window's replay runs at real speed on a machine that may be busy), clicks read the lesson
# before the first battle, and Ctrl runs the rest of it into the battle.
BATTLE=("wait 1000" "click 370 340" "wait 10500"
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 102"
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 74"
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 102"
  "click 300 500" "click 300 500" "click 300 500" "click 300 500" "click 300 500"
  "keydown ctrl" "wait 1000" "keyup ctrl" "move 300 300" "wait 500")
if wanted title; then measure_rounds title "$WORK/data" "$STILL" 1 2 "${TITLE[@]}"; fi
if wanted story; then measure_rounds story "$WORK/data" "$STILL" 2 13 "${STORY[@]}"; fi
if wanted battle; then measure_rounds battle "$WORK/data" "$STILL" 3 20 "${BATTLE[@]}"; fi
if wanted battle2x; then measure_rounds battle2x "$WORK/data" "$LARGE" 3 20 "${BATTLE[@]}"; fi
# With music: the first run synthesises live while the piece is kept (its keeper thread shows
# as orvane-keep); the second run plays the kept file.
if wanted story-music-1; then measure_rounds story-music-1 "$DATA" "$STILL" 2 13 "${STORY[@]}"; fi
if wanted story-music-2; then measure_rounds story-music-2 "$DATA" "$STILL" 2 13 "${STORY[@]}"; fi
if wanted battle-music-1; then measure_rounds battle-music-1 "$DATA" "$STILL" 3 20 "${BATTLE[@]}"; fi
if wanted battle-music-2; then measure_rounds battle-music-2 "$DATA" "$STILL" 3 20 "${BATTLE[@]}"; fi
echo "kept music: $(du -sh "$XDG_CACHE_HOME" 2>/dev/null | cut -f1) in $(find "$XDG_CACHE_HOME" -name '*.flac' 2>/dev/null | wc -l) file(s)"
