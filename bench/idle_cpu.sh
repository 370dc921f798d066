#!/usr/bin/env bash
# Idle CPU of the windowed game: a still title, a story text and a battle, each measured for
# a while under Xvfb on a copy of the game data without music, as the share of one core.
#
#   bash bench/idle_cpu.sh [PROGRAM] [DATA]     (defaults: build/orvane, build/gamedata)
#
# Environment: SECONDS_PER_SCENE (20), SETTLE_SECONDS (2, after the replay has reached the
# scene), ONLY_SCENES ("title story battle"), SDL_AUDIODRIVER (passed on; unset lets SDL pick,
# as a player's run does).
# Target: at most 0.2 % in each scene.
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAM="$(realpath "${1:-build/orvane}")"
DATA="$(realpath "${2:-build/gamedata}")"
MEASURE="${SECONDS_PER_SCENE:-20}"
SETTLE="${SETTLE_SECONDS:-2}"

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
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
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

# A display of our own.
DISPLAY_NUMBER=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISPLAY_NUMBER=$n; break; fi
done
[ -n "$DISPLAY_NUMBER" ] || { echo "idle_cpu: no free X display number" >&2; exit 1; }
Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break
  sleep 0.1
done

TICKS_PER_SECOND="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks (fields 14 and 15; the name in field 2 may hold
# spaces, so count from the closing parenthesis).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# measure NAME STATE SECONDS_TO_REACH REPLAY_LINES...: the replay must leave the game in STATE
# (1 title, 2 story, 3 battle), which its last line writes down.
measure() {
  local name="$1" want="$2" reach="$3"
  shift 3
  printf '%s\n' "$@" "state $WORK/$name.json" >"$WORK/$name.txt"
  "$PROGRAM" --data "$WORK/data" --save-dir "$WORK/save" --replay "$WORK/$name.txt" \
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
  before="$(cpu_ticks "$GAME_PID")"
  sleep "$MEASURE"
  after="$(cpu_ticks "$GAME_PID")"
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  awk -v n="$name" -v t="$((after - before))" -v hz="$TICKS_PER_SECOND" -v s="$MEASURE" \
    'BEGIN { printf "%-8s %6.2f %% of one core (%d ticks of 1/%d s in %d s)\n", n, 100 * t / hz / s, t, hz, s }'
}

echo "idle CPU of $PROGRAM on $DATA without music, ${MEASURE} s per scene"
ONLY=" ${ONLY_SCENES:-title story battle} "
wanted() { [[ "$ONLY" == *" $1 "* ]]; }
if wanted title; then measure title 1 2 "wait 1500"; fi
# The opening roll runs ten seconds, then the story shows its first text.
if wanted story; then measure story 2 13 "wait 1000" "click 370 340" "wait 10500"; fi
# Ctrl runs the story and both interludes up to each choice (a second of fast-forward each: a
# window's replay runs at real speed on a machine that may be busy), clicks read the lesson
# before the first battle, and Ctrl runs the rest of it into the battle.
if wanted battle; then measure battle 3 20 "wait 1000" "click 370 340" "wait 10500" \
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 102" \
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 74" \
  "keydown ctrl" "wait 1000" "keyup ctrl" "click 150 102" \
  "click 300 500" "click 300 500" "click 300 500" "click 300 500" "click 300 500" \
  "keydown ctrl" "wait 1000" "keyup ctrl" "move 300 300" "wait 500"; fi
