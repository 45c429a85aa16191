#!/usr/bin/env bash
# A click on the sponsor link opens its address with the system's handler
# and ends the saver with exit code 0.
source "$(dirname "$0")/lib.sh"

opened="$WINEPREFIX/drive_c/opened-address.txt"
rm -f "$opened"
start_xvfb 800x600
start_saver /S
wait_for_windows 1 30000
shot_by "$(now_ms)" 2000
expect_clock 0 0 800 600 C0C0C0
xdotool mousemove 40 22 click 1
wait_for_exit 5000 || fail "a click on the link did not end the saver within 5 s"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS after a click on the link"
deadline=$(($(now_ms) + 5000))
until [ -s "$opened" ]; do
  [ "$(now_ms)" -lt "$deadline" ] || fail "no address was opened"
  sleep 0.1
done
address=$(tr -d '\r\n ' <"$opened")
[ "$address" = "https://www.example.com/" ] || fail "opened '$address'"
log "link: opened $address, ended with exit code 0"
