# Memory short from the start: with the address space limited (ulimit -v),
# the saver on a 3840x2160 screen cannot have the image for its window.
# It says so, shows the window black and keeps running, and
# neither the font library's worker threads nor anything else brings it
# down; Esc ends it as usual.
source "$(dirname "$0")/lib.sh"
need Xvfb xdotool import convert xdpyinfo
W=3840 H=2160
start_server xvfb Xvfb -screen 0 "${W}x${H}x24" -nolisten tcp -noreset

start_limited() {  # start_limited KILOBYTES
  # The soft limit only, so that the test may lift it again.
  (ulimit -S -v "$1" && exec "$MIRVALO" /S) >"$WORK/saver.log" 2>&1 &
  SAVER_PID=$!
  STARTED+=($SAVER_PID)
}
reported() { grep -q "^Mirvalo Analogue: cannot make a ${W}x${H} image" "$WORK/saver.log"; }
# The middle of the screen, where the hub would be, is black.
middle_black() {
  import -window root -crop 64x64+$((W / 2 - 32))+$((H / 2 - 32)) "$WORK/middle.png" 2>/dev/null &&
    [ "$(convert "$WORK/middle.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:-)" = 0 ]
}

# The more the limit leaves, the more of it the clock gets: whatever it
# gets, the saver runs on.
for limit in 120000 80000 60000 40000; do
  start_limited $limit
  wait_until 10 eval 'reported || clock_drawn 0 0 $W $H'
  sleep 2
  check "$limit KiB: the saver keeps running" saver_running
  check "$limit KiB: its window is there" [ "$(saver_windows)" = 1 ]
  if reported; then
    echo "$limit KiB: no image for the window"
    check "$limit KiB: the window is black" middle_black
    # Memory comes back: the clock shows at one of the next ticks, with no
    # resize to prompt it, and nothing more is said.
    prlimit --pid "$SAVER_PID" --as=unlimited
    check "$limit KiB, then no limit: the clock is drawn again" wait_until 15 clock_drawn 0 0 $W $H
  else
    check "$limit KiB: the clock is drawn" clock_drawn 0 0 $W $H
  fi
  # The window's design-size image may be refused too, before it grows.
  others=$(grep -Ecv "^Mirvalo Analogue: cannot make a [0-9]+x[0-9]+ image" "$WORK/saver.log")
  check "$limit KiB: nothing else on standard error" [ "$others" = 0 ]
  [ "$others" = 0 ] || cat "$WORK/saver.log"
  xdotool key Escape
  expect_saver_exit "$limit KiB: Esc"
done
check "at the lowest limit the image is reported missing" reported

# Lower still, down to where the program cannot even be loaded: whatever
# fails (the image, the font library's own thread, the libraries), the
# saver either runs on with its line or ends with one line that says why;
# never a crash or a trap.
for limit in 36000 34000 30000 26000 22000 16000; do
  start_limited $limit
  for _ in $(seq 40); do saver_running || break; sleep 0.1; done
  if saver_running; then
    check "$limit KiB: the saver runs on and says why its window is black" reported
    xdotool key Escape
    expect_saver_exit "$limit KiB: Esc"
    continue
  fi
  wait "$SAVER_PID"; code=$?
  check "$limit KiB: ended by no signal (exit status $code)" [ "$code" -lt 128 ]
  check "$limit KiB: one line says why" [ "$(grep -c . "$WORK/saver.log")" = 1 ]
  cat "$WORK/saver.log"
done
finish
