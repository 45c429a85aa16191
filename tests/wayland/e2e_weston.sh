# "/S" on weston, which has no layer shell: the output covered by a
# full-screen window of the saver's own on Wayland, not by X through
# Xwayland. weston's headless backend has no input devices: the input
# rules are checked on the compositors that have them. A fifth argument
# "gl" runs weston with its GL renderer.
COMPOSITOR=weston
RENDERER="${5:-pixman}"
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_weston ${W}x${H} "$RENDERER"

if [ "$RENDERER" = gl ]; then
  # Mesa's software GL makes its shaders at their first use, which may
  # hold the first frame past the saver's next tick; a desktop that runs
  # has them made already.
  start_saver /S
  wait_until 15 clock_drawn 0 0 $W $H
  kill "$SAVER_PID"
  wait_until 5 saver_ended
  # weston fades a closed window out: its last frame shows a while.
  wait_until 5 eval '! clock_drawn 0 0 $W $H'
fi
start_saver /S
check "the clock is drawn full-screen" wait_until 15 clock_drawn 0 0 $W $H
check "  with its hub silver" hub_is 0 0 $W $H "$SILVER"
check "  the link's letters at the top-left" region_has 16 16 160 20 7000B0
check "  and the long date in the panel" \
  eval '[ "$(region_ink_width $((W - 272)) $((H - 30)) 272 30)" -gt 150 ]'
# pixman reads the buffer it shows until the next comes, so the saver
# takes turns between two; a renderer that copies gives each back at once,
# and one image serves.
images() { grep -c mirvalo-image "/proc/$SAVER_PID/maps"; }
if [ "$RENDERER" = gl ]; then
  sleep 2  # five ticks, two commits at least
  check "one image, as each buffer comes back once copied" [ "$(images)" = 1 ]
else
  check "two images, as weston holds the one it shows" wait_until 5 eval '[ "$(images)" = 2 ]'
fi

timeout 5 "$MIRVALO" /S >"$WORK/second.log" 2>&1
check "a second /S while one runs ends at once with exit code 0" [ "$?" = 0 ]
check "the first goes on" saver_running
check "nothing on standard error" [ ! -s "$WORK/saver.log" ]

# weston has no input here to end the saver with: when weston itself
# ends, the saver ends with it, with exit code 0.
kill "${STARTED[0]}"
expect_saver_exit "weston ended"
finish_wayland
