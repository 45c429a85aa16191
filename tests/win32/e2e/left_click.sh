#!/usr/bin/env bash
# A left click on the clock ends the saver with exit code 0.
source "$(dirname "$0")/lib.sh"

W=800 H=600
start_xvfb "${W}x${H}"
eval "$(dial $W $H)"

start_saver /S
wait_for_windows 1 30000
shot_by "$(now_ms)" 2000
expect_clock 0 0 $W $H C0C0C0
xdotool mousemove $((cx + 60)) $((cy - 40)) click 1
wait_for_exit 5000 || fail "a left click did not end the saver within 5 s"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS after a left click"
[ -z "$(saver_windows)" ] || fail "a window is left after the click"
log "left click: ended with exit code 0"
