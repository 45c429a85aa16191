#!/usr/bin/env bash
# How a Windows program's memory under Wine changes while a user plays with
# it: random mouse moves, wheel notches, right and middle clicks, clicks on
# the date panel and rests on the link long enough for its hint, in an Xvfb
# of its own and a new Wine prefix. Prints the program's resident memory
# every SAMPLE seconds, then a line for the same time left idle.
#
# Usage: bench/wine/input_memory.sh [saver|ticking] [WIDTHxHEIGHT] [MINUTES] [IDLE_MINUTES]
#   defaults: saver 1920x1080 5 1
# `ticking` runs bench/wine/ticking_window.exe /cover in place of the saver:
# a window over the screen that only ticks, given the same input, shows
# what Wine itself keeps.
# MIRVALO_SEED picks the random actions (default 1); MIRVALO_SAMPLE the
# seconds between samples (default 30). Needs the windows preset built.
set -euo pipefail
cd "$(dirname "$0")/../.."

which=${1:-saver}
size=${2:-1920x1080}
minutes=${3:-5}
idle_minutes=${4:-1}
sample=${MIRVALO_SAMPLE:-30}
RANDOM=${MIRVALO_SEED:-1}
case "$which" in
  saver) program=build/windows/src/win32/mirvalo.scr; arguments=(/S) ;;
  ticking) program=build/windows/bench/wine/ticking_window.exe; arguments=(/cover) ;;
  *) echo "usage: input_memory.sh [saver|ticking] [WIDTHxHEIGHT] [MINUTES] [IDLE_MINUTES]" >&2; exit 2 ;;
esac
[ -f "$program" ] || { echo "input_memory: build the windows preset first" >&2; exit 1; }
width=${size%x*} height=${size#*x}

work=$(mktemp -d "${TMPDIR:-/tmp}/mirvalo-input-memory.XXXXXX")
x_pid= program_pid=
cleanup() {
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  WINEPREFIX="$work/wine" wineserver -k 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
x_pid=$!
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export WINEPREFIX="$work/wine"
scripts/wine-run cmd /c exit

scripts/wine-run "$program" "${arguments[@]}" >/dev/null 2>&1 &
program_pid=$!
# The launcher execs the loader, which keeps its process id.
sleep 10
kill -0 "$program_pid" 2>/dev/null || { echo "input_memory: $program did not start" >&2; exit 1; }

rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$program_pid/status"; }
report() {  # LABEL ACTIONS
  local now
  now=$(rss_kb)
  printf '%-8s %6s actions  RSS %7.1f MB  (%+.1f MB)\n' "$1" "$2" \
    "$(echo "scale=1; $now / 1024" | bc)" "$(echo "scale=1; ($now - $start_kb) / 1024" | bc)"
}

# One random action that leaves the program running: never Esc, a left
# click on the clock or a click on the link.
act() {
  local x=$((40 + RANDOM % (width - 80))) y=$((40 + RANDOM % (height - 80)))
  case $((RANDOM % 8)) in
    0 | 1 | 2) xdotool mousemove "$x" "$y" ;;
    3) xdotool mousemove "$x" "$y" click --repeat $((1 + RANDOM % 3)) 5 ;;
    4) xdotool mousemove "$x" "$y" click 4 ;;
    5) xdotool mousemove "$x" "$y" click $((2 + RANDOM % 2)) ;;
    6) xdotool mousemove $((width - 130)) $((height - 15)) click 1 ;;  # the date panel
    7) xdotool mousemove 60 26; sleep 0.7 ;;                           # rest on the link: its hint
  esac
}

start_kb=$(rss_kb)
echo "$which at $size: $minutes min of random input, then $idle_minutes min idle; RSS every $sample s"
report start 0
actions=0
begin=$SECONDS
next=$sample
while [ $((SECONDS - begin)) -lt $((minutes * 60)) ]; do
  act
  actions=$((actions + 1))
  sleep "0.$((3 + RANDOM % 7))"
  elapsed=$((SECONDS - begin))
  if [ "$elapsed" -ge "$next" ]; then
    report "$((elapsed / 60))m$((elapsed % 60))s" "$actions"
    next=$((next + sample))
  fi
done
kill -0 "$program_pid" 2>/dev/null || { echo "input_memory: the program ended during the input" >&2; exit 1; }
report input "$actions"
sleep $((idle_minutes * 60))
report idle "$actions"
