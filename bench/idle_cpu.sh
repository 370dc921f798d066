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
# (passed on; unset lets SDL pick, as a player's run does).
# Targets: 0.00 % for the still title and story, at most 0.1 % for the still battle (0.15 % in
# the 2x window), at most 0.5 % for a battle playing its kept music.
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAM="$(realpath "${1:-build/orvane}")"
DATA="$(realpath "${2:-build/gamedata}")"
MEASURE="${SECONDS_PER_SCENE:-20}"
SETTLE="${SETTLE_SECONDS:-2}"
ROUNDS="${ROUNDS:-1}"

if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq xvfb xauth
fi
[ -x "$PROGRAM" ] || { echo "idle_cpu: no program at $PROGRAM (build first)" >&2; exit 1; }
[ -d "$DATA/SIN" ] || { echo "idle_cpu: no game data at $DATA" >&2; exit 1; }

WORK="$(mktemp -d)"
XVFB_PID=""
XVFB2_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "$XVFB2_PID" ] && kill "$XVFB2_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The data without music: nothing plays, so only the game's own loop can use the processor.
mkdir -p "$WORK/data" "$WORK/save"
for part in "$DATA"/*; do
  case "$(basename "$part" | tr '[:lower:]' '[:upper:]')" in
    MUSIC) mkdir -p "$WORK/data/$(basename "$part")" ;;
    SAVE) ;;
    *) cp -r "$part" "$WORK/data/" ;;
  esac
done

# Displays of our own: one where the window opens at 1x, one large enough for 2x.
free_display() {
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo "$n"; return; fi
  done
}
start_xvfb() {  # NUMBER SIZE
  Xvfb ":$1" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
  echo $!
}
wait_display() {
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$1" ] && return
    sleep 0.1
  done
}
DISPLAY_NUMBER="$(free_display)"
[ -n "$DISPLAY_NUMBER" ] || { echo "idle_cpu: no free X display number" >&2; exit 1; }
XVFB_PID="$(start_xvfb "$DISPLAY_NUMBER" 1024x768x24)"
wait_display "$DISPLAY_NUMBER"
DISPLAY2_NUMBER="$(free_display)"
XVFB2_PID="$(start_xvfb "$DISPLAY2_NUMBER" 1800x1400x24)"
wait_display "$DISPLAY2_NUMBER"
export DISPLAY=":$DISPLAY_NUMBER"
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

# measure NAME DATA DISPLAY STATE SECONDS_TO_REACH REPLAY_LINES...: the replay must leave the
# game in STATE (1 title, 2 story, 3 battle), which its last line writes down.
measure() {
  local name="$1" data="$2" display="$3" want="$4" reach="$5"
  shift 5
  printf '%s\n' "$@" "state $WORK/$name.json" >"$WORK/$name.txt"
  DISPLAY="$display" "$PROGRAM" --data "$data" --save-dir "$WORK/save" --replay "$WORK/$name.txt" \
    >"$WORK/$name.log" 2>&1 &
  GAME_PID=$!
  sleep "$reach"
  sleep "$SETTLE"
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    echo "idle_cpu: the game ended early in '$name':" >&2
    cat "$WORK/$name.log" >&2
    exit 1
  fi
  local state
  state="$(sed -n 's/^ *"state": *\([0-9]*\).*/\1/p' "$WORK/$name.json" 2>/dev/null | tail -1)"
  if [ "$state" != "$want" ]; then
    echo "idle_cpu: the replay for '$name' left the game in state '${state:-?}', not $want" >&2
    exit 1
  fi
  local before after
  thread_ns "$GAME_PID" >"$WORK/$name.threads-before"
  before="$(cpu_ticks "$GAME_PID")"
  sleep "$MEASURE"
  after="$(cpu_ticks "$GAME_PID")"
  thread_ns "$GAME_PID" >"$WORK/$name.threads-after"
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  # The whole process from its threads' nanoseconds (threads that started during the
  # measurement count from zero); the tick count beside it also holds threads that ended.
  awk -v n="$name" -v t="$((after - before))" -v hz="$TICKS_PER_SECOND" -v s="$MEASURE" \
    -v runs="$WORK/$name.runs" '
    NR == FNR { start[$1] = $2; next }
    { used[FNR] = $2 - ($1 in start ? start[$1] : 0); id[FNR] = $1; comm[FNR] = $3; total += used[FNR] }
    END {
      printf "%-15s %6.3f %% of one core, whole process (%.1f ms in %d s; %d ticks of 1/%d s)\n",
             n, 100 * total / 1e9 / s, total / 1e6, s, t, hz
      for (i = 1; i <= FNR; ++i)
        printf "  thread %-7s %-16s %6.3f %%\n", id[i], comm[i], 100 * used[i] / 1e9 / s
      printf "%.6f\n", 100 * total / 1e9 / s >>runs
    }' "$WORK/$name.threads-before" "$WORK/$name.threads-after"
}

# measure_rounds NAME ...: measure's arguments, ROUNDS times; then the spread of the runs.
measure_rounds() {
  local round
  for round in $(seq "$ROUNDS"); do
    # Every first run starts with nothing kept.
    [[ "$1" != *-music-1 ]] || rm -rf "$XDG_CACHE_HOME"
    measure "$@"
  done
  [ "$ROUNDS" -gt 1 ] || return 0
  awk -v n="$1" -v r="$ROUNDS" '
    { sum += $1; if (NR == 1 || $1 < low) low = $1; if (NR == 1 || $1 > high) high = $1 }
    END { printf "%-15s %6.3f %% mean of %d runs (least %.3f %%, most %.3f %%)\n", n, sum / NR, r, low, high }
  ' "$WORK/$1.runs"
}

echo "idle CPU of $PROGRAM on $DATA, ${MEASURE} s per scene"
ONLY=" ${ONLY_SCENES:-title story battle battle2x story-music-1 story-music-2 battle-music-1 battle-music-2} "
wanted() { [[ "$ONLY" == *" $1 "* ]]; }
STILL=":$DISPLAY_NUMBER"
LARGE=":$DISPLAY2_NUMBER"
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
