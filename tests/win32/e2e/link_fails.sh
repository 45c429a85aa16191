#!/usr/bin/env bash
# A click on the link when no program takes the address: the saver shows
# its error box, titled "Mirvalo Analogue", and ends once the box is
# closed, with exit code 0 as after any link click. The prefix's handler
# for web addresses runs cmd.exe; the saver and what it starts get cmd.exe
# disabled, so the handler cannot start and ShellExecute fails.
source "$(dirname "$0")/lib.sh"

opened="$WINEPREFIX/drive_c/opened-address.txt"
rm -f "$opened"
start_xvfb 800x600
overrides=$WINEDLLOVERRIDES
export WINEDLLOVERRIDES="$overrides;cmd.exe=d"
start_saver /S
export WINEDLLOVERRIDES=$overrides
wait_for_windows 1 30000
shot_by "$(now_ms)" 2000
expect_clock 0 0 800 600 C0C0C0
xdotool mousemove 40 22 click 1

error_boxes() { xdotool search --onlyvisible --name '^Mirvalo Analogue$' 2>/dev/null || true; }
deadline=$(($(now_ms) + 5000))
until [ -n "$(error_boxes)" ]; do
  saver_running || fail "the saver ended without an error box"
  [ "$(now_ms)" -lt "$deadline" ] || fail "no error box within 5 s of the click"
  sleep 0.1
done
sleep 1
shot
saver_running || fail "the saver ended while its error box was open"
[ -n "$(error_boxes)" ] || fail "the error box went away by itself"
log "link that cannot open: error box shown, saver waits"

# The box's OK button has the keyboard focus.
xdotool key Return
wait_for_exit 5000 || fail "the saver did not end within 5 s of closing the box"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS after the failed link"
[ ! -e "$opened" ] || fail "an address was opened: $(cat "$opened")"
log "box closed: the saver ended with exit code 0"
