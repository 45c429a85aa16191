# What every shell's end-to-end tests share: a working directory, X
# servers of their own (Xvfb, or Xorg's dummy driver for RandR monitors),
# sway compositors, waiting, screenshots and their pixels, the steps of
# the Linux saver's input, and the ending of everything started. A
# shell's own library sources this one and adds how its saver is started
# and what a failed check does.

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

# --- sway, for the Wayland shell ---
# sway refuses to run as root: as root, the compositors run as the
# unprivileged user mirvalo-e2e (made here if missing) in a runtime
# directory of their own, and the clients connect to their sockets.
E2E_USER=mirvalo-e2e
RUNDIR=$WORK/run

# What a command is prefixed with to run as the user sway runs as: a
# prefix, not a function, so that a compositor started in the background
# is the process whose id $! gives (a function would run in a subshell of
# its own, and ending that leaves sway running).
AS_COMPOSITOR_USER=()

# The runtime directory the compositors and the saver share, made once;
# the clients then reach no other display. As root the compositors' is
# theirs, and the clients (the saver among them) keep one of their own,
# as every user's session has, and reach the compositors' sockets by path.
sway_runtime() {
  [ -d "$RUNDIR" ] && return 0
  need sway swaymsg jq setpriv
  mkdir -p "$RUNDIR"
  chmod 700 "$RUNDIR"
  export XDG_RUNTIME_DIR="$RUNDIR"
  unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
  if [ "$(id -u)" -eq 0 ]; then
    id "$E2E_USER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$E2E_USER" || skip "cannot make the user $E2E_USER for sway"
    chmod 711 "$WORK"
    chown "$E2E_USER" "$RUNDIR"
    mkdir -p "$WORK/client-run"
    chmod 700 "$WORK/client-run"
    export XDG_RUNTIME_DIR="$WORK/client-run"
    AS_COMPOSITOR_USER=(setpriv --reuid="$E2E_USER" --regid="$E2E_USER" --clear-groups --)
  fi
}

# start_sway NAME CONFIG_TEXT [ENV=VALUE...]: a sway with this
# configuration; WAYLAND_DISPLAY and SWAYSOCK then point at it. The
# headless backend by default, drawn in software, with no input devices
# of the machine's.
start_sway() {
  sway_runtime
  local name="$1" config="$WORK/$1.config" log="$WORK/$1.log"; shift
  printf 'xwayland disable\n%s\n' "$1" >"$config"; shift
  chmod 644 "$config"
  # Its sockets are the names that were not there before, read from one
  # listing: the newest name of one listing, checked against the count of a
  # later one, was the other sway's whenever this one's socket came between.
  local before
  before=$(ls "$RUNDIR")
  "${AS_COMPOSITOR_USER[@]}" env -i PATH="$PATH" HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "$@" \
    sway -c "$config" >"$log" 2>&1 &
  STARTED+=($!)
  local socket
  new_socket() {  # new_socket PATTERN: sets socket to the new name that matches
    socket=$(ls "$RUNDIR" | grep -vxF -f <(printf '%s\n' "$before") | grep "$1" | head -n1)
    [ -n "$socket" ]
  }
  wait_until 20 new_socket '^wayland-[0-9]*$' || { cat "$log"; skip "sway did not start"; }
  export WAYLAND_DISPLAY="$RUNDIR/$socket"
  wait_until 10 new_socket '^sway-ipc' || { cat "$log"; skip "sway did not open its IPC socket"; }
  export SWAYSOCK="$RUNDIR/$socket"
  wait_until 10 swaymsg -t get_outputs >/dev/null 2>&1 || skip "sway does not answer"
}

# The outputs sway has, one line each: NAME X Y WIDTH HEIGHT SCALE (the
# width and height of its mode, in pixels).
outputs() {
  swaymsg -r -t get_outputs | jq -r '.[] | select(.active) |
    "\(.name) \(.rect.x) \(.rect.y) \(.current_mode.width) \(.current_mode.height) \(.scale)"'
}

# --- What a person does to the Linux saver, the same on X11 and Wayland ---
# The saver fills a W x H screen at the origin, its clock centred at
# (CX, CY). Each shell's library says how its devices are driven:
#   pointer_move X Y; pointer_click, pointer_press, pointer_release
#   BUTTON (left, middle or right); wheel NOTCHES (more than 0: toward
#   the user); keys KEY... (keysym names, shift+NAME with Shift held);
# and how the saver is run and checked: start_saver, saver_running,
# expect_saver_exit, check, clock_drawn, hub_is, SILVER and GREEN.

# Where the minute hand of a time (epoch seconds) crosses 0.9 of the
# radius, between the hour hand's tip and the minute numbers.
minute_hand_point() {
  local m s
  read -r m s < <(date -d "@$1" '+%-M %-S')
  "$DIAL_PROBE" "$W" "$H" "$(awk -v m="$m" -v s="$s" 'BEGIN { print 6 * m + 0.1 * s }')" 0.9
}
# The shown time is the wall clock of the last tick before the notch,
# shifted: any second from one before FROM to TO, plus SHIFT seconds.
hand_in_shot() {  # hand_in_shot FROM TO SHIFT (the last screenshot)
  local t x y
  for ((t = $1 - 1; t <= $2; t++)); do
    read -r x y < <(minute_hand_point $((t + $3)))
    pixel_near "$x" "$y" "$SILVER" && return 0
  done
  return 1
}
hand_shows_shift() { shot && hand_in_shot "$@"; }  # hand_shows_shift FROM TO SHIFT
# The hand away from the wall clock's minute, judged only on a screenshot
# that was taken and read: one that shows the held time's green hub.
hand_not_at_wall_clock() {  # hand_not_at_wall_clock FROM TO
  hub_is 0 0 "$W" "$H" "$GREEN" && ! hand_in_shot "$1" "$2" 0
}
# Wheel notches over the clock.
notch() {  # notch NOTCHES SHIFT_SECONDS WHAT
  local from to
  from=$(date +%s)
  pointer_move $((CX + 120)) $((CY + 90))
  wheel "$1"
  to=$(date +%s)
  check "$3: hub green" wait_until 3 hub_is 0 0 "$W" "$H" "$GREEN"
  check "$3: the minute hand shows it" hand_shows_shift "$from" "$to" "$2"
  check "$3: and not the wall clock's minute" hand_not_at_wall_clock "$from" "$to"
}

# The wheel holds a shifted time; a right or middle press lets it go.
wheel_steps() {
  notch 1 300 "a wheel notch toward the user: 5 minutes later, held"
  pointer_click right
  check "a right-button press returns to the wall clock: hub silver" \
    wait_until 3 hub_is 0 0 "$W" "$H" "$SILVER"
  notch -1 -60 "a wheel notch away from the user: 1 minute earlier, held"
  pointer_click middle
  check "so does a middle-button press end the hold" wait_until 3 hub_is 0 0 "$W" "$H" "$SILVER"
}

# Other keys, a click on the panel and a rest on the link keep the saver.
panel_and_hint_steps() {
  local panel=($((W - 272)) $((H - 30)) 272 30)
  keys a Left F1 shift+x
  sleep 0.5
  check "keys other than Esc, the wheel and right clicks do not end the saver" saver_running

  pointer_move $((panel[0] + 136)) $((panel[1] + 15))
  pointer_click left
  check "a click on the panel shows the digital time there" \
    wait_until 3 eval '[ "$(shot; region_ink_width "${panel[@]}")" -lt 100 ]'
  check "and does not end the saver" saver_running

  pointer_move 60 24
  check "the link's hint appears below it after the pointer rests there" \
    wait_until 3 eval 'shot && region_has 0 30 400 60 FFFFE1'
}

# A new saver, drawn, with the pointer moved over it (a surface mapped
# under a pointer at rest is entered only at its next move).
start_saver_drawn() {  # start_saver_drawn ARGUMENTS...
  start_saver "$@"
  wait_until 10 clock_drawn 0 0 "$W" "$H"
  pointer_move $((CX - 200)) $((CY - 150))
}

# The clicks that end the saver, each on a saver of its own: on the
# clock, which opens nothing even when released over the link, and on
# the link, which hands the sponsor's address to xdg-open (a stand-in in
# $WORK/bin that records it in $WORK/opened).
click_steps() {
  start_saver_drawn /S
  pointer_move $((CX + 120)) $((CY + 90))
  pointer_click left
  expect_saver_exit "a left click on the clock"

  mkdir -p "$WORK/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
  chmod +x "$WORK/bin/xdg-open"

  # The clock took the press, and the link lies within the clock: the
  # clock's click, which ends the saver and opens nothing.
  PATH="$WORK/bin:$PATH" start_saver_drawn /S
  pointer_move $((CX + 120)) $((CY + 90))
  pointer_press left
  pointer_move 60 24
  pointer_release left
  expect_saver_exit "a press on the clock released over the link"
  sleep 1
  check "no address is opened for it" [ ! -e "$WORK/opened" ]

  PATH="$WORK/bin:$PATH" start_saver_drawn /S
  pointer_move 60 24
  pointer_click left
  expect_saver_exit "a click on the link"
  check "the link opens the sponsor's address with xdg-open" \
    wait_until 5 grep -qx 'https://www.example.com/' "$WORK/opened"
}
