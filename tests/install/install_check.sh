#!/usr/bin/env bash
# install_check.sh BUILD_DIR BINDIR DATADIR MANDIR DOCDIR: the installed game, checked.
set -euo pipefail
build=$1 bindir=$2 datadir=$3 mandir=$4 docdir=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="/opt/orvane test"   # a prefix with a space in it
root="$work/destdir"
top="$root$prefix"
fail() { echo "install_check: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.orvane.Orvane
for f in "$bindir/orvane" "$bindir/orvane-tool" \
         "$datadir/orvane/gamedata/SIN/main.sin" "$datadir/orvane/gamedata/BMP/LOGO.BMP" \
         "$datadir/applications/$id.desktop" "$datadir/metainfo/$id.metainfo.xml" \
         "$mandir/man6/orvane.6" "$mandir/man1/orvane-tool.1" "$docdir/README.md" \
         "$docdir/replay.md" "$docdir/screenshots/backlog.png"; do
  [ -f "$top/$f" ] || fail "missing $f"
done
for size in 48 64 128 256; do
  icon="$top/$datadir/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "missing the ${size}x${size} icon"
  # A PNG of that size: the IHDR's width and height, big-endian, at bytes 16 to 23.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
# Nothing of a player's: no saves, no stamps.
if find "$top/$datadir/orvane/gamedata" -iname save -o -name '.*' | grep -q .; then
  fail "player files installed: $(find "$top/$datadir/orvane/gamedata" -iname save -o -name '.*')"
fi

# The installed program, from another folder, with nothing of the build's in reach.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
printf 'wait 1500\nstate title.json\n' > title.txt
env -i PATH=/usr/bin:/bin HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$top/$bindir/orvane" --headless --replay title.txt 2> run.err || fail "the installed game failed: $(cat run.err)"
grep -q '"state": *1' title.json || fail "the installed game did not reach the title: $(head -c 300 title.json)"

# The program alone, no campaign anywhere: every place it looked, in order, on stderr and in the
# log (the first run's log kept once), and status 1.
mkdir -p "$work/alone/bin"
cp "$top/$bindir/orvane" "$work/alone/bin/"
status=0
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_DIRS="relative:$work/none" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy "$work/alone/bin/orvane" --headless 2> alone.err || status=$?
[ "$status" = 1 ] || fail "without a campaign the status is $status"
for line in "1. gamedata beside the program: $work/alone/bin/gamedata: no such data folder" \
            "2. the installed data: $work/alone/share/orvane/gamedata: no such data folder" \
            "3. \$XDG_DATA_HOME: $work/home/.local/share/orvane/gamedata: no such data folder" \
            "4. \$XDG_DATA_DIRS: $work/none/orvane/gamedata: no such data folder"; do
  grep -qF -- "$line" alone.err || fail "the message lacks '$line': $(cat alone.err)"
done
log="$work/home/.local/state/orvane/orvane.log"
cmp -s alone.err "$log" || fail "the log is not what was printed: $(cat "$log")"
[ -f "$log.1" ] || fail "the previous run's log was not kept"

desktop-file-validate "$top/$datadir/applications/$id.desktop"
appstreamcli validate --no-net "$top/$datadir/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$top/$datadir/metainfo/$id.metainfo.xml"

# Every long option the programs print in --help is in their manual page.
check_options() {
  local page=$1; shift
  local options
  options=$("$@" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
  for option in $options; do
    # Manual pages write a dash as \-.
    grep -qF -- "${option//-/\\-}" "$page" || fail "$option of '$*' is not in $(basename "$page")"
  done
}
check_options "$top/$mandir/man6/orvane.6" "$top/$bindir/orvane"
for command in lint encode decode scramble unscramble "save show" "save set" "map render"; do
  # shellcheck disable=SC2086
  check_options "$top/$mandir/man1/orvane-tool.1" "$top/$bindir/orvane-tool" $command
done
echo "install_check: the installed tree under '$prefix' is complete and plays"
