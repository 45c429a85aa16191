#!/usr/bin/env bash
# A left press on the clock released over the link is the clock's click:
# the clock spans the link, so the saver ends with exit code 0 and no
# address is opened.
source "$(dirname "$0")/lib.sh"

opened="$WINEPREFIX/drive_c/opened-address.txt"
rm -f "$opened"
W=800 H=600
start_xvfb "${W}x${H}"
eval "$(dial $W $H)"

start_saver /S
wait_for_windows 1 30000
shot_by "$(now_ms)" 2000
expect_clock 0 0 $W $H C0C0C0
xdotool mousemove $((cx + 60)) $((cy - 40)) mousedown 1 mousemove 40 22 mouseup 1
wait_for_exit 5000 || fail "the press on the clock released over the link did not end the saver"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS after the press and release"
sleep 1
[ ! -e "$opened" ] || fail "an address was opened: $(tr -d '\r\n' <"$opened")"
log "press on the clock, release over the link: ended with exit code 0, nothing opened"
