# Two RandR monitors on Xorg's dummy driver: a window and a clock on each,
# one hold for both, a window that follows its monitor's size, a lower
# monitor covered, and monitors that come, go, change their mode and move
# while the saver runs: every monitor keeps its own window and clock.
source "$(dirname "$0")/lib.sh"
start_xorg_dummy

monitors() { [ "$(xrandr --listmonitors | sed -n 1p)" = "Monitors: $1" ]; }
add_mode DUMMY1 800x600
add_mode DUMMY1 640x480
xrandr --output DUMMY0 --mode 1024x768 --output DUMMY1 --mode m800x600 --right-of DUMMY0
wait_until 5 monitors 2 || skip "the dummy driver gave no second monitor"

start_saver /S
check "a clock on the first monitor" wait_until 10 clock_drawn 0 0 1024 768
check "a clock of its own size on the second" wait_until 10 clock_drawn 1024 0 800 600
check "one window per monitor" [ "$(saver_windows)" = 2 ]

xdotool mousemove 1500 200 click 5
check "a wheel notch on the second monitor holds its clock" \
  wait_until 3 hub_is 1024 0 800 600 "$GREEN"
check "and the first one's at its next tick" wait_until 3 hub_is 0 0 1024 768 "$GREEN"

xrandr --output DUMMY1 --mode m640x480
check "the second window follows its monitor's new size" \
  wait_until 10 clock_drawn 1024 0 640 480
check "the saver goes on" saver_running

xdotool key Escape
expect_saver_exit "Esc"
check "Esc removes the windows on both monitors" [ "$(saver_windows)" = 0 ]

# A monitor's whole face where the core puts it for the monitor's size:
# the 6 o'clock mark, the hub at the centre, the link's letters at the
# top-left and the date in the bottom-right corner.
covered() {  # covered LEFT TOP W H (takes a screenshot)
  local cx cy r mx my0 my1 hub
  read -r cx cy r mx my0 my1 < <("$DIAL_PROBE" "$3" "$4")
  shot || return 1
  pixel_near $(($1 + mx)) $(($2 + (my0 + my1) / 2)) "$SILVER" || return 1
  hub=$(pixel $(($1 + cx + 6)) $(($2 + cy)))
  [ "$hub" = "$SILVER" ] || [ "$hub" = "$GREEN" ] || return 1
  region_has $(($1 + 16)) $(($2 + 16)) 160 20 7000B0 || return 1
  region_has $(($1 + $3 - 272)) $(($2 + $4 - 30)) 272 30 C0C0C0
}
# Waits for the windows to settle where the monitors now are, then checks
# each monitor's face: LEFT TOP W H for each.
all_covered() {  # all_covered WHAT L T W H [L T W H ...]
  local what=$1 n=$(( ($# - 1) / 4 ))
  shift
  check "$what: $n window(s)" wait_until 5 eval '[ "$(saver_windows)" = '$n' ]'
  while [ $# -ge 4 ]; do
    check "$what: the monitor at $1,$2 (${3}x$4) shows its clock" wait_until 5 covered "$@"
    shift 4
  done
  check "$what: the saver goes on" saver_running
}

xrandr --output DUMMY1 --mode m800x600 --right-of DUMMY0
wait_until 5 monitors 2
start_saver /S
all_covered "at the start" 0 0 1024 768 1024 0 800 600

xrandr --output DUMMY1 --off
all_covered "the second monitor switched off" 0 0 1024 768

xrandr --output DUMMY1 --mode m800x600 --right-of DUMMY0
all_covered "switched back on" 0 0 1024 768 1024 0 800 600
xdotool mousemove 1500 300 click 5
check "the new window takes the wheel" wait_until 3 hub_is 1024 0 800 600 "$GREEN"

xrandr --output DUMMY0 --off
all_covered "the first monitor switched off" 0 0 800 600

xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --output DUMMY1 --mode m640x480 --pos 1024x100
all_covered "the first back, the second moved down with a new mode" 0 0 1024 768 1024 100 640 480

for i in $(seq 40); do
  if ((i % 2)); then xrandr --output DUMMY1 --mode m800x600; else xrandr --output DUMMY1 --mode m640x480; fi
done
all_covered "forty rapid mode flips" 0 0 1024 768 1024 100 640 480

xrandr --output DUMMY1 --mode m800x600 --pos 0x0 --output DUMMY0 --mode 1024x768 --pos 800x0
all_covered "the two swapped places" 800 0 1024 768 0 0 800 600

# One monitor below the other: the lower one gets its own window.
xrandr --output DUMMY0 --pos 0x0 --output DUMMY1 --pos 0x768
all_covered "one below the other" 0 0 1024 768 0 768 800 600

xdotool mousemove 400 1000 key Escape
expect_saver_exit "Esc on the lower monitor"
check "Esc removes every window" [ "$(saver_windows)" = 0 ]
finish
