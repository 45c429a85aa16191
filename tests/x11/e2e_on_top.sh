# Another client's window mapped over the saver (xlogo here) does not stay
# visible: the saver's window is back on top within a tick.
source "$(dirname "$0")/lib.sh"
need xlogo
W=1024 H=768
start_xvfb "${W}x${H}"

start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H

# xlogo paints a white ground; the saver's own pixels there are black or
# the face's colours, never a white square.
white_square() { shot && [ "$(pixel 150 150)" = FFFFFF ] && [ "$(pixel 350 350)" = FFFFFF ]; }
xlogo_visible() { xdotool search --onlyvisible --class xlogo >/dev/null 2>&1; }

for round in 1 2 3; do
  xlogo -geometry 300x300+100+100 -bg white >/dev/null 2>&1 &
  STARTED+=($!)
  wait_until 5 xlogo_visible || fail "round $round: xlogo did not map"
  # Within one tick (400 ms), with some slack for a loaded machine.
  sleep 0.8
  check "round $round: the saver is back above xlogo" eval '! white_square'
  check "round $round: the clock shows where xlogo was mapped" clock_drawn 0 0 $W $H
done
check "the saver goes on" saver_running

xdotool key Escape
expect_saver_exit "Esc"
finish
