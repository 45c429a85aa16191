# XScreenSaver's forms: the clock drawn into a window that someone else
# made, following its size, ending when the window goes.
source "$(dirname "$0")/lib.sh"
need xev xwininfo
start_xvfb 1024x768

# A stand-in for XScreenSaver's window: xev's, at a place of our choosing.
xev -geometry 500x400+100+50 >/dev/null 2>&1 &
XEV_PID=$!
STARTED+=($XEV_PID)
wait_until 5 eval 'xdotool search --name "^Event Tester$" >/dev/null' || fail "xev's window"
HOST=$(xdotool search --name '^Event Tester$' | head -n1)
HOSTHEX=$(printf '0x%x' "$HOST")

start_saver -window-id "$HOSTHEX"
check "-window-id: the clock is drawn into the window" wait_until 10 clock_drawn 100 50 500 400
xdotool windowsize "$HOST" 700 300
check "and follows its new size" wait_until 10 clock_drawn 100 50 700 300
check "no window of its own" [ "$(saver_windows)" = 0 ]
kill "$SAVER_PID"

xdotool windowsize "$HOST" 600 450
XSCREENSAVER_WINDOW="$HOSTHEX" start_saver -root
check "-root with XSCREENSAVER_WINDOW draws into that window" \
  wait_until 10 clock_drawn 100 50 600 450
kill "$XEV_PID"
expect_saver_exit "the host's window destroyed"

start_saver -root
check "-root alone draws on the root window" wait_until 10 clock_drawn 0 0 1024 768
kill "$SAVER_PID"

start_saver -window-id 0x7ffffff
check "a window that does not exist ends the hack" wait_until 5 saver_ended
finish
