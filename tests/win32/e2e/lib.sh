# Shared by the end-to-end tests of mirvalo.scr under Wine: X servers of
# their own, the saver's process, screenshots and their pixels, and the
# cleaning up of all of it.
set -euo pipefail

: "${MIRVALO_SCR:?}" "${MIRVALO_WINEPREFIX:?}" "${MIRVALO_DIAL_PROBE:?}"
export WINEPREFIX=$MIRVALO_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirvalo-e2e.XXXXXX")
SHOT=$WORK/shot.png
X_PID=
SAVER_PID=
SAVER_STATUS=
TEST_NAME=$(basename "$0" .sh)

cleanup() {
  set +e
  [ -n "$SAVER_PID" ] && kill "$SAVER_PID" 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  if [ -n "$X_PID" ]; then
    kill "$X_PID" 2>/dev/null
    wait "$X_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

log() { echo "[$TEST_NAME] $*"; }

# Keeps the last screenshot for a look at what went wrong.
fail() {
  echo "[$TEST_NAME] FAIL: $*" >&2
  if [ -f "$SHOT" ] && [ -n "${MIRVALO_E2E_OUT:-}" ]; then
    mkdir -p "$MIRVALO_E2E_OUT"
    cp "$SHOT" "$MIRVALO_E2E_OUT/$TEST_NAME-failure.png"
    echo "[$TEST_NAME] screenshot: $MIRVALO_E2E_OUT/$TEST_NAME-failure.png" >&2
  fi
  exit 1
}

now_ms() { date +%s%3N; }

# The X server tells the display number it chose through a pipe.
wait_for_display() {
  local deadline=$(($(now_ms) + 20000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    if [ -s "$WORK/display" ]; then
      export DISPLAY=":$(head -n1 "$WORK/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$X_PID" 2>/dev/null || fail "the X server did not start: $(tail -n3 "$WORK/x.log")"
    sleep 0.1
  done
  fail "the X server did not answer within 20 s"
}

start_xvfb() {  # WIDTHxHEIGHT
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/x.log" 2>&1 &
  X_PID=$!
  wait_for_display
}

# Xvfb shows Wine one monitor only; Xorg's dummy driver has RandR outputs.
# Only root may start Xorg with a configuration of its own: the test is
# skipped otherwise.
start_xorg_dummy() {
  if [ "$(id -u)" -ne 0 ]; then
    log "skipped: Xorg with the dummy driver needs root"
    exit 77
  fi
  mkdir -p "$WORK/xorg.conf.d"
  cat >"$WORK/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 4096
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
CONF
  Xorg -displayfd 3 -config "$WORK/xorg.conf" -configdir "$WORK/xorg.conf.d" -noreset \
    -nolisten tcp -sharevts -novtswitch -logfile "$WORK/xorg.log" \
    3>"$WORK/display" >"$WORK/x.log" 2>&1 &
  X_PID=$!
  wait_for_display
}

# Gives a dummy output a mode it can be set to later. A mode made for an
# earlier output is there already; the add then finds it.
add_mode() {  # OUTPUT WIDTHxHEIGHT
  local name="m$2" timing
  case "$2" in
    640x480) timing="25.175 640 656 752 800 480 490 492 525 -hsync -vsync" ;;
    800x600) timing="40.00 800 840 968 1056 600 601 605 628 +hsync +vsync" ;;
    1024x768) timing="65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync" ;;
    1280x1024) timing="108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync" ;;
    *) fail "no modeline for $2" ;;
  esac
  # shellcheck disable=SC2086  # the timing is a list of numbers and flags
  xrandr --newmode "$name" $timing 2>/dev/null || true
  xrandr --addmode "$1" "$name" || fail "cannot give $1 the mode $2"
}

start_saver() {  # ARGUMENTS...
  wine "$MIRVALO_SCR" "$@" &
  SAVER_PID=$!
  SAVER_STATUS=
}

saver_running() { [ -z "$SAVER_STATUS" ] && kill -0 "$SAVER_PID" 2>/dev/null; }

# Waits for the saver to end; sets SAVER_STATUS to its exit code.
wait_for_exit() {  # TIMEOUT_MS
  local deadline=$(($(now_ms) + $1))
  while kill -0 "$SAVER_PID" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  SAVER_STATUS=0
  wait "$SAVER_PID" || SAVER_STATUS=$?
  SAVER_PID=
}

saver_windows() { xdotool search --onlyvisible --name '^Ostrapel$' 2>/dev/null || true; }

wait_for_windows() {  # COUNT TIMEOUT_MS
  local deadline=$(($(now_ms) + $2))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(saver_windows | wc -l)" -ge "$1" ] && return 0
    saver_running || fail "the saver ended before $1 window(s) appeared"
    sleep 0.1
  done
  fail "$1 saver window(s) did not appear within $2 ms"
}

shoot() { import -window root "$SHOT"; }

# The colour of one pixel of the last screenshot, as RRGGBB.
pixel() { convert "$SHOT" -format '%[hex:p{'"$1,$2"'}]' info: | tail -c 6; }

# How many pixels of a region of the last screenshot have exactly a colour.
count_colour() {  # X Y WIDTH HEIGHT RRGGBB
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage txt:- | grep -ci "#$5" || true
}

# Whether any pixel of the 3 x 3 square around (X, Y) has the colour.
near_colour() { [ "$(count_colour $(($1 - 1)) $(($2 - 1)) 3 3 "$3")" -gt 0 ]; }

dial() { "$MIRVALO_DIAL_PROBE" "$@"; }

# Checks what a monitor at (OX, OY) of W x H shows: a black screen with the
# clock where the core puts it, silver hour marks and hub, green numerals,
# the link's colour top left and the date's silver text bottom right.
# Prints the failures, one a line; prints nothing when all is well.
clock_problems() {  # OX OY W H HUB_COLOUR
  local ox=$1 oy=$2 w=$3 h=$4 hub=$5 radius cx cy x y
  eval "$(dial "$w" "$h")"
  [ "$(pixel $((ox + w - 2)) $((oy + h / 2)))" = 000000 ] || echo "right edge not black"
  [ "$(pixel $((ox + 2)) $((oy + h - 2)))" = 000000 ] || echo "bottom-left corner not black"
  read -r x y < <(dial "$w" "$h" 180 1.125)
  near_colour $((ox + x)) $((oy + y)) C0C0C0 || echo "no silver 6 o'clock mark at ($x, $y)"
  read -r x y < <(dial "$w" "$h" 90 1.125)
  near_colour $((ox + x)) $((oy + y)) C0C0C0 || echo "no silver 3 o'clock mark at ($x, $y)"
  for p in "11 0" "-11 0" "0 11" "0 -11"; do
    read -r x y <<<"$p"
    [ "$(pixel $((ox + cx + x)) $((oy + cy + y)))" = "$hub" ] ||
      echo "hub at ($((cx + x)), $((cy + y))) is not $hub"
  done
  read -r x y < <(dial "$w" "$h" 180 1.3)
  [ "$(count_colour $((ox + x - 18)) $((oy + y - 18)) 40 40 008000)" -ge 20 ] ||
    echo "no green numeral 6 near ($x, $y)"
  [ "$(count_colour $((ox + 16)) $((oy + 16)) 200 20 7000B0)" -ge 20 ] ||
    echo "no link colour in the top-left corner"
  [ "$(count_colour $((ox + w - 272)) $((oy + h - 30)) 272 30 C0C0C0)" -ge 20 ] ||
    echo "no silver date text in the bottom-right corner"
}

# The clock must be on the screen within TIMEOUT_MS of SINCE_MS: one
# screenshot taken just before that moment must show it everywhere.
shoot_by() {  # SINCE_MS TIMEOUT_MS
  local wait=$(($1 + $2 - 200 - $(now_ms)))
  [ "$wait" -gt 0 ] && sleep "$(awk -v ms="$wait" 'BEGIN { printf "%.3f", ms / 1000 }')"
  log "screenshot $(($(now_ms) - $1)) ms after the window(s) appeared"
  shoot
}

expect_clock() {  # OX OY W H HUB_COLOUR
  local problems
  problems=$(clock_problems "$@")
  [ -z "$problems" ] || fail "$(tr '\n' ';' <<<"$problems")"
}
