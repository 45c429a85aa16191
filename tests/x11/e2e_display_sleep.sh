# While the monitors are powered down the clock is not drawn: the screen
# stays as it was; on waking the next tick shows the time again. The
# servers here have no DPMS, so the saver sees the state through a
# preloaded stand-in for libXext's DPMS calls.
source "$(dirname "$0")/lib.sh"
need compare
[ -n "${MIRVALO_FAKE_DPMS_LIBRARY:-}" ] || skip "no DPMS stand-in library given"
W=800 H=600
start_xvfb "${W}x${H}"

POWER="$WORK/power"
echo on >"$POWER"
# Sanitizer builds insist on their runtime coming first otherwise.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
MIRVALO_FAKE_DPMS="$POWER" LD_PRELOAD="$MIRVALO_FAKE_DPMS_LIBRARY" start_saver /S
check "the clock is drawn while the display is on" wait_until 10 clock_drawn 0 0 $W $H

# Pixels that differ between two screenshots.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
keep() { cp "$SHOT" "$WORK/$1.png"; }

shot && keep awake1
sleep 1.2
shot && keep awake2
check "awake, the second hand moves" [ "$(differing "$WORK/awake1.png" "$WORK/awake2.png")" -gt 0 ]

echo off >"$POWER"
sleep 0.5  # the tick under way when the power went down may still draw
shot && keep asleep1
sleep 2.5
shot && keep asleep2
check "asleep, nothing is drawn for six ticks" \
  [ "$(differing "$WORK/asleep1.png" "$WORK/asleep2.png")" = 0 ]
check "the saver goes on while the display sleeps" saver_running

echo on >"$POWER"
sleep 0.6
shot && keep woken
check "on waking the next tick draws the clock again" \
  [ "$(differing "$WORK/asleep2.png" "$WORK/woken.png")" -gt 0 ]
check "with the face whole" clock_drawn 0 0 $W $H

xdotool key Escape
expect_saver_exit "Esc"
finish
