# The Windows shell's end-to-end tests: mirvalo.scr under Wine, and a
# failed check that ends the test, on top of the shared library.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib.sh"

: "${MIRVALO_SCR:?}" "${MIRVALO_WINEPREFIX:?}" "${MIRVALO_DIAL_PROBE:?}"
export WINEPREFIX=$MIRVALO_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
SAVER_PID=
SAVER_STATUS=

# Wine's processes end before the X server they draw on.
end_wine() {
  [ -n "$SAVER_PID" ] && kill "$SAVER_PID" 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
}
AT_EXIT+=(end_wine)

fail() { e2e_abort "$@"; }

start_saver() {  # ARGUMENTS...
  wine "$MIRVALO_SCR" "$@" &
  SAVER_PID=$!
  SAVER_STATUS=
}

saver_running() { [ -z "$SAVER_STATUS" ] && kill -0 "$SAVER_PID" 2>/dev/null; }

# Waits for the saver to end; sets SAVER_STATUS to its exit code.
wait_for_exit() {  # TIMEOUT_MS
  local deadline=$(($(now_ms) + $1))
  while kill -0 "$SAVER_PID" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  SAVER_STATUS=0
  wait "$SAVER_PID" || SAVER_STATUS=$?
  SAVER_PID=
}

saver_windows() { xdotool search --onlyvisible --name '^Ostrapel$' 2>/dev/null || true; }

wait_for_windows() {  # COUNT TIMEOUT_MS
  local deadline=$(($(now_ms) + $2))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(saver_windows | wc -l)" -ge "$1" ] && return 0
    saver_running || fail "the saver ended before $1 window(s) appeared"
    sleep 0.1
  done
  fail "$1 saver window(s) did not appear within $2 ms"
}

# With a size alone: shell words radius=R cx=X cy=Y; with DEGREES FACTOR
# as well: the X Y of that dial point.
dial() {
  if [ $# -eq 2 ]; then
    local cx cy radius
    read -r cx cy radius _ < <("$MIRVALO_DIAL_PROBE" "$@")
    echo "radius=$radius cx=$cx cy=$cy"
  else
    "$MIRVALO_DIAL_PROBE" "$@"
  fi
}

# Checks what a monitor at (OX, OY) of W x H shows: a black screen with the
# clock where the core puts it, silver hour marks and hub, green numerals,
# the link's colour top left and the date's silver text bottom right.
# Prints the failures, one a line; prints nothing when all is well.
clock_problems() {  # OX OY W H HUB_COLOUR
  local ox=$1 oy=$2 w=$3 h=$4 hub=$5 radius cx cy x y
  eval "$(dial "$w" "$h")"
  [ "$(pixel $((ox + w - 2)) $((oy + h / 2)))" = 000000 ] || echo "right edge not black"
  [ "$(pixel $((ox + 2)) $((oy + h - 2)))" = 000000 ] || echo "bottom-left corner not black"
  read -r x y < <(dial "$w" "$h" 180 1.125)
  near_colour $((ox + x)) $((oy + y)) C0C0C0 || echo "no silver 6 o'clock mark at ($x, $y)"
  read -r x y < <(dial "$w" "$h" 90 1.125)
  near_colour $((ox + x)) $((oy + y)) C0C0C0 || echo "no silver 3 o'clock mark at ($x, $y)"
  for p in "11 0" "-11 0" "0 11" "0 -11"; do
    read -r x y <<<"$p"
    [ "$(pixel $((ox + cx + x)) $((oy + cy + y)))" = "$hub" ] ||
      echo "hub at ($((cx + x)), $((cy + y))) is not $hub"
  done
  read -r x y < <(dial "$w" "$h" 180 1.3)
  [ "$(count_colour $((ox + x - 18)) $((oy + y - 18)) 40 40 008000)" -ge 20 ] ||
    echo "no green numeral 6 near ($x, $y)"
  [ "$(count_colour $((ox + 16)) $((oy + 16)) 200 20 7000B0)" -ge 20 ] ||
    echo "no link colour in the top-left corner"
  [ "$(count_colour $((ox + w - 272)) $((oy + h - 30)) 272 30 C0C0C0)" -ge 20 ] ||
    echo "no silver date text in the bottom-right corner"
}

# The clock must be on the screen within TIMEOUT_MS of SINCE_MS: one
# screenshot taken just before that moment must show it everywhere.
shot_by() {  # SINCE_MS TIMEOUT_MS
  local wait=$(($1 + $2 - 200 - $(now_ms)))
  [ "$wait" -gt 0 ] && sleep "$(awk -v ms="$wait" 'BEGIN { printf "%.3f", ms / 1000 }')"
  log "screenshot $(($(now_ms) - $1)) ms after the window(s) appeared"
  shot
}

expect_clock() {  # OX OY W H HUB_COLOUR
  local problems
  problems=$(clock_problems "$@")
  [ -z "$problems" ] || fail "$(tr '\n' ';' <<<"$problems")"
}
