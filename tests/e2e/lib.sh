# What every shell's end-to-end tests share: a working directory, X
# servers of their own (Xvfb, or Xorg's dummy driver for RandR monitors),
# waiting, screenshots and their pixels, and the ending of everything
# started. A shell's own library sources this one and adds how its saver
# is started and what a failed check does.

WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirvalo-e2e.XXXXXX")
SHOT=$WORK/shot.png
TEST_NAME=$(basename "$0" .sh)
STARTED=()   # pids to end on exit, last started first (so servers last)
AT_EXIT=()   # commands run on exit before those pids are ended

e2e_cleanup() {
  set +e
  local i
  for ((i = ${#AT_EXIT[@]} - 1; i >= 0; i--)); do eval "${AT_EXIT[$i]}"; done
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
    kill "${STARTED[$i]}" 2>/dev/null && wait "${STARTED[$i]}" 2>/dev/null
  done
  rm -rf "$WORK"
}
trap e2e_cleanup EXIT

log() { echo "[$TEST_NAME] $*"; }
# 77: what the test needs (a program, root for Xorg) is missing.
skip() { log "SKIP: $*"; exit 77; }
need() { local tool; for tool in "$@"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done; }

# Ends the test as failed, keeping the last screenshot when MIRVALO_E2E_OUT
# names a directory for it.
e2e_abort() {
  log "FAIL: $*" >&2
  if [ -f "$SHOT" ] && [ -n "${MIRVALO_E2E_OUT:-}" ]; then
    mkdir -p "$MIRVALO_E2E_OUT"
    cp "$SHOT" "$MIRVALO_E2E_OUT/$TEST_NAME-failure.png"
    log "screenshot: $MIRVALO_E2E_OUT/$TEST_NAME-failure.png" >&2
  fi
  exit 1
}

now_ms() { date +%s%3N; }

# wait_until SECONDS COMMAND...: polls every 0.1 s until the command succeeds.
wait_until() {
  local deadline=$(($(now_ms) + $1 * 1000)); shift
  until "$@"; do
    [ "$(now_ms)" -ge "$deadline" ] && return 1
    sleep 0.1
  done
  return 0
}

# start_server NAME COMMAND...: starts an X server that tells the display
# number it chose on a descriptor, and points DISPLAY at it.
start_server() {
  local name=$1 pid deadline; shift
  "$@" -displayfd 9 9>"$WORK/$name.display" >"$WORK/$name.log" 2>&1 &
  pid=$!
  STARTED+=("$pid")
  deadline=$(($(now_ms) + 30000))
  until [ -s "$WORK/$name.display" ] &&
        DISPLAY=":$(head -n1 "$WORK/$name.display")" xdpyinfo >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || e2e_abort "the X server did not start: $(tail -n5 "$WORK/$name.log")"
    [ "$(now_ms)" -lt "$deadline" ] || e2e_abort "the X server did not answer within 30 s"
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$WORK/$name.display")"
}

start_xvfb() {  # start_xvfb WIDTHxHEIGHT
  need Xvfb xdotool import convert xdpyinfo
  start_server xvfb Xvfb -screen 0 "${1}x24" -nolisten tcp -noreset
}

# Xorg with a configuration of the test's. Only root may give Xorg a
# configuration of its own: the test is skipped otherwise.
start_xorg() {  # start_xorg CONFIG_TEXT
  need Xorg xdotool import convert xdpyinfo xrandr
  [ "$(id -u)" -eq 0 ] || skip "Xorg with the dummy driver needs root"
  [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "no dummy video driver"
  printf '%s\n' "$1" >"$WORK/xorg.conf"
  mkdir -p "$WORK/xorg.conf.d"
  start_server xorg Xorg -config "$WORK/xorg.conf" -configdir "$WORK/xorg.conf.d" \
    -logfile "$WORK/xorg-server.log" -noreset -nolisten tcp -sharevts -novtswitch
}

# Xorg's dummy driver: RandR outputs DUMMY0, DUMMY1, ..., each up to
# 4096 x 4096, and no input devices of the machine's.
start_xorg_dummy() {
  start_xorg 'Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 65536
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
    Virtual 4096 4096
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection'
}

# Gives a dummy output a mode named mWIDTHxHEIGHT that it can be set to. A
# mode made for an earlier output is there already; the add then finds it.
add_mode() {  # add_mode OUTPUT WIDTHxHEIGHT
  local timing
  case "$2" in
    640x480) timing="25.175 640 656 752 800 480 490 492 525 -hsync -vsync" ;;
    800x600) timing="40.00 800 840 968 1056 600 601 605 628 +hsync +vsync" ;;
    1024x768) timing="65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync" ;;
    1280x1024) timing="108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync" ;;
    *) e2e_abort "no modeline for $2" ;;
  esac
  # shellcheck disable=SC2086  # the timing is a list of numbers and flags
  xrandr --newmode "m$2" $timing 2>/dev/null || true
  xrandr --addmode "$1" "m$2" || e2e_abort "cannot give $1 the mode $2"
}

# A screenshot of the whole screen, in $SHOT.
shot() { import -window root "$SHOT" 2>/dev/null; }

# The colour of one pixel of the last screenshot, as RRGGBB.
pixel() { convert "$SHOT" -format '%[hex:p{'"$1,$2"'}]' info: 2>/dev/null | tail -c 6; }

# pixel_near X Y RRGGBB: the pixel or one of its left and right neighbours
# has the colour (a pen two pixels wide may sit either side of its line).
pixel_near() {
  local dx
  for dx in 0 -1 1; do [ "$(pixel $(($1 + dx)) "$2")" = "$3" ] && return 0; done
  return 1
}

# How many pixels of a region of the last screenshot have exactly a colour.
count_colour() {  # count_colour X Y WIDTH HEIGHT RRGGBB
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null | grep -ci "#$5" || true
}
region_has() { [ "$(count_colour "$@")" -gt 0 ]; }  # region_has X Y WIDTH HEIGHT RRGGBB

# Whether any pixel of the 3 x 3 square around (X, Y) has the colour.
near_colour() { region_has $(($1 - 1)) $(($2 - 1)) 3 3 "$3"; }  # near_colour X Y RRGGBB

# The width of the part of a region that is not black.
region_ink_width() {  # region_ink_width X Y WIDTH HEIGHT
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage -fuzz 10% -trim -format %w info:- 2>/dev/null
}
