#!/usr/bin/env bash
# The saver's processor time per minute with the display on and with it
# powered down, on a 1920 x 1080 Xvfb screen. Xvfb has no DPMS: the power
# state reaches the saver through the test suite's preloaded stand-in.
# Usage: bench/display_sleep_cpu.sh BUILD_DIR [SECONDS]   (default 60)
set -euo pipefail
build=${1:?usage: display_sleep_cpu.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
saver=$build/src/linux/mirvalo
stand_in=$build/tests/x11/libmirvalo_fake_dpms.so
work=$(mktemp -d "${TMPDIR:-/tmp}/mirvalo-sleep-cpu.XXXXXX")
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

echo on >"$work/power"
MIRVALO_FAKE_DPMS="$work/power" LD_PRELOAD="$stand_in" "$saver" /S &
pids+=($!)
saver_pid=$!
sleep 3

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$saver_pid/stat"; }
measure() {  # STATE
  echo "$1" >"$work/power"
  sleep 1
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  echo "display $1: $(( (after - before) * 1000 * 60 / ticks_per_second / seconds )) ms of processor time per minute"
}
measure on
measure off
