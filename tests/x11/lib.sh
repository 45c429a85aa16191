# The X11 shell's end-to-end tests: the saver under test and checks that
# are counted, on top of the shared library. Each test script is run as:
# bash e2e_NAME.sh MIRVALO DIAL_PROBE

set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

MIRVALO="$1"
DIAL_PROBE="$2"
# The saver picks Wayland when it can: these tests want X.
unset WAYLAND_DISPLAY
# A runtime directory of the test's own, as every session has one: the
# saver keeps its single-saver lock there.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
SAVER_PID=""
FAILURES=0

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

finish() {
  if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; exit 0; fi
  echo "$FAILURES check(s) failed"; exit 1
}

# Starts the saver in the background (the shell reaps it and keeps its
# exit code for `wait`).
start_saver() {
  "$MIRVALO" "$@" >"$WORK/saver.log" 2>&1 &
  SAVER_PID=$!
  STARTED+=($SAVER_PID)
}
saver_running() { kill -0 "$SAVER_PID" 2>/dev/null; }
saver_ended() { ! saver_running; }
# Waits for the saver to end and checks it ended with 0.
expect_saver_exit() {  # expect_saver_exit WHAT
  if wait_until 10 saver_ended; then
    wait "$SAVER_PID"
    local rc=$?
    check "$1: exit code 0" [ "$rc" = 0 ]
    [ "$rc" = 0 ] || cat "$WORK/saver.log"
  else
    fail "$1: the saver is still running"
    cat "$WORK/saver.log"
  fi
}
saver_windows() { xdotool search --name '^Ostrapel$' 2>/dev/null | wc -l; }

SILVER=C0C0C0
GREEN=008000

# The 6 o'clock hour mark of a clock on a client area at (LEFT, TOP) of
# size W x H is silver halfway along: the face is drawn there.
clock_drawn() {  # clock_drawn LEFT TOP W H (takes a screenshot)
  local cx cy r mx my0 my1
  read -r cx cy r mx my0 my1 < <("$DIAL_PROBE" "$3" "$4")
  shot && pixel_near $(($1 + mx)) $(($2 + (my0 + my1) / 2)) "$SILVER"
}
# The hub, drawn over the hands, in the colour given.
hub_is() {  # hub_is LEFT TOP W H COLOUR (takes a screenshot)
  local cx cy rest
  read -r cx cy rest < <("$DIAL_PROBE" "$3" "$4")
  shot && [ "$(pixel $(($1 + cx + 6)) $(($2 + cy)))" = "$5" ]
}

# The pointer and the keyboard, driven with xdotool (see the shared
# library's steps).
x_button() { case "$1" in left) echo 1 ;; middle) echo 2 ;; right) echo 3 ;; esac; }
pointer_move() { xdotool mousemove "$1" "$2"; }
pointer_click() { xdotool click "$(x_button "$1")"; }
pointer_press() { xdotool mousedown "$(x_button "$1")"; }
pointer_release() { xdotool mouseup "$(x_button "$1")"; }
# Buttons 5 (toward the user) and 4 (away) are the wheel's notches.
wheel() {  # wheel NOTCHES
  if [ "$1" -gt 0 ]; then xdotool click --repeat "$1" 5; else xdotool click --repeat $((-$1)) 4; fi
}
keys() { xdotool key "$@"; }
