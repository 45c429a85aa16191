#!/usr/bin/env bash
# Started in any way but "/S" the saver ends at once with exit code 0 and
# shows no window.
source "$(dirname "$0")/lib.sh"

start_xvfb 800x600
for arguments in "" "/c" "/c:1234" "/p 1234" "-s"; do
  # shellcheck disable=SC2086 # split "/p 1234" into two arguments
  start_saver $arguments
  seen=
  deadline=$(($(now_ms) + 10000))
  while kill -0 "$SAVER_PID" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    [ -n "$(saver_windows)" ] && seen=yes
    sleep 0.05
  done
  wait_for_exit 1000 || fail "with '$arguments' the program was still running after 10 s"
  [ "$SAVER_STATUS" = 0 ] || fail "with '$arguments' the exit code was $SAVER_STATUS"
  [ -z "$seen" ] || fail "with '$arguments' a saver window appeared"
  log "'$arguments': ended at once with exit code 0, no window"
done
