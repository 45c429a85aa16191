# Shared by the end-to-end tests: X servers of their own, the saver under
# test, screenshots and pixel checks. Everything started is ended on exit.
# Each test script is run as: bash e2e_NAME.sh MIRVALO DIAL_PROBE

set -uo pipefail

MIRVALO="$1"
DIAL_PROBE="$2"
# The saver picks Wayland when it can: these tests want X.
unset WAYLAND_DISPLAY
WORK="$(mktemp -d "${TMPDIR:-/tmp}/mirvalo-e2e.XXXXXX")"
STARTED=()   # pids to end on exit, servers last
SAVER_PID=""
FAILURES=0

cleanup() {
  local i
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
    kill "${STARTED[$i]}" 2>/dev/null && wait "${STARTED[$i]}" 2>/dev/null
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }
need() { for tool in "$@"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done; }
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

finish() {
  if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; exit 0; fi
  echo "$FAILURES check(s) failed"; exit 1
}

# wait_until SECONDS COMMAND...: polls every 0.1 s until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# Starts a server that reports its display number on a descriptor, and
# points DISPLAY at it. Usage: start_server LOGNAME COMMAND...
start_server() {
  local log="$WORK/$1.log" fdfile="$WORK/$1.display"; shift
  "$@" -displayfd 9 9>"$fdfile" >"$log" 2>&1 &
  STARTED+=($!)
  wait_until 20 test -s "$fdfile" || { cat "$log"; skip "the X server did not start"; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  wait_until 10 xdpyinfo >/dev/null 2>&1 || skip "the X server does not answer"
}

start_xvfb() {  # start_xvfb WIDTHxHEIGHT
  need Xvfb xdotool import convert xdpyinfo
  start_server xvfb Xvfb -screen 0 "${1}x24" -nolisten tcp -noreset
}

# Xorg with the dummy video driver and a configuration of the test's.
start_xorg() {  # start_xorg CONFIG_TEXT
  need Xorg xdotool import convert xdpyinfo xrandr
  [ "$(id -u)" -eq 0 ] || skip "Xorg with the dummy driver needs root"
  ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1 || skip "no dummy video driver"
  printf '%s\n' "$1" >"$WORK/xorg.conf"
  mkdir -p "$WORK/xorg.conf.d"
  start_server xorg Xorg -config "$WORK/xorg.conf" -configdir "$WORK/xorg.conf.d" \
    -logfile "$WORK/xorg-server.log" -noreset -nolisten tcp -sharevts -novtswitch
}

# Xorg's dummy driver with its RandR outputs, room for monitors up to
# 2048x1536, and no input devices of the machine's.
start_xorg_dummy() {
  start_xorg 'Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 1536
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection'
}

# Starts the saver in the background (the shell reaps it and keeps its
# exit code for `wait`).
start_saver() {
  "$MIRVALO" "$@" >"$WORK/saver.log" 2>&1 &
  SAVER_PID=$!
  STARTED+=($SAVER_PID)
}
saver_running() { kill -0 "$SAVER_PID" 2>/dev/null; }
saver_ended() { ! saver_running; }
# Waits for the saver to end and checks it ended with 0.
expect_saver_exit() {  # expect_saver_exit WHAT
  if wait_until 10 saver_ended; then
    wait "$SAVER_PID"
    local rc=$?
    check "$1: exit code 0" [ "$rc" = 0 ]
    [ "$rc" = 0 ] || cat "$WORK/saver.log"
  else
    fail "$1: the saver is still running"
    cat "$WORK/saver.log"
  fi
}
saver_windows() { xdotool search --name '^Ostrapel$' 2>/dev/null | wc -l; }

shot() { import -window root "$WORK/shot.png" 2>/dev/null; }

# pixel X Y: "R,G,B" of the last screenshot.
pixel() {
  convert "$WORK/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
# pixel_near X Y COLOUR: the pixel or one of its left and right neighbours
# has the colour (a pen two pixels wide may sit either side of its line).
pixel_near() {
  local dx
  for dx in 0 -1 1; do [ "$(pixel $(($1 + dx)) "$2")" = "$3" ] && return 0; done
  return 1
}
# region_has X Y W H RRGGBB: some pixel of the region has exactly that colour.
region_has() {
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 -format %c histogram:info:- \
    2>/dev/null | grep -i "#$5" >/dev/null
}
# region_ink_width X Y W H: width of the non-black part of a region.
region_ink_width() {
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fuzz 10% -trim -format %w info:- 2>/dev/null
}

SILVER="192,192,192"
GREEN="0,128,0"

# The 6 o'clock hour mark of a clock on a client area at (LEFT, TOP) of
# size W x H is silver halfway along: the face is drawn there.
clock_drawn() {  # clock_drawn LEFT TOP W H (takes a screenshot)
  local cx cy r mx my0 my1
  read -r cx cy r mx my0 my1 < <("$DIAL_PROBE" "$3" "$4")
  shot && pixel_near $(($1 + mx)) $(($2 + (my0 + my1) / 2)) "$SILVER"
}
# The hub, drawn over the hands, in the colour given.
hub_is() {  # hub_is LEFT TOP W H COLOUR (takes a screenshot)
  local cx cy rest
  read -r cx cy rest < <("$DIAL_PROBE" "$3" "$4")
  shot && [ "$(pixel $(($1 + cx + 6)) $(($2 + cy)))" = "$5" ]
}
