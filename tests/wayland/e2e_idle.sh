# The saver started the way the docs say, with the timeouts in seconds
# instead of minutes: on a headless sway README's swayidle line (the
# manual page and --help give the same), the real swaylock as its locker;
# on KWin (run with "kwin" after the usual arguments) the line README and
# the manual page give for KDE Plasma, against KWin's idle notifications,
# with a locker of the test's that only notes when it ran, since Plasma's
# own lock is not one swayidle starts.
# A user who moves the mouse while the clock shows and then presses Esc
# has ended the saver for good; the locker's later timeout comes on time.
COMPOSITOR=${5:-sway}
source "$(dirname "$0")/lib.sh"
need swayidle
W=800 H=600
SAVER_AFTER=5 LOCK_AFTER=14
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
manual_lines() { sed 's/\\-/-/g' "$ROOT/src/linux/mirvalo.6.in"; }

case "$COMPOSITOR" in
  sway)
    need swaylock
    line=$(grep -m1 -E "^ +swayidle .*mirvalo /S" "$ROOT/README.md" | sed 's/^ *//')
    [ -n "$line" ] || e2e_abort "README gives no swayidle line"
    check "--help gives README's line" \
      grep -qF -- "$line" <("$MIRVALO" --help | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta')
    ;;
  kwin)
    # README: on KDE Plasma ... start `swayidle ...` with the session.
    line=$(sed -n '/^On KDE Plasma/,/^$/p' "$ROOT/README.md" | tr '\n' ' ' |
      grep -oE '`swayidle [^`]*mirvalo /S[^`]*`' | tr -d '`')
    [ -n "$line" ] || e2e_abort "README gives no swayidle line for KDE Plasma"
    ;;
  *) e2e_abort "no such compositor: $COMPOSITOR" ;;
esac
log "README: $line"
check "the manual page gives README's line" grep -qF -- "$line" <(manual_lines | tr '\n' ' ')
idle_line=${line/timeout 300/timeout $SAVER_AFTER}
[ "$idle_line" != "$line" ] || e2e_abort "the line has no 300 s timeout: $line"

saver_on_path
case "$COMPOSITOR" in
  sway)
    idle_line=${idle_line/timeout 600/timeout $LOCK_AFTER}
    start_sway main "output HEADLESS-1 mode ${W}x${H} position 0 0"
    ;;
  kwin)
    cat >"$WORK/bin/locker" <<SCRIPT
#!/bin/sh
echo "\$(date +%s%3N) lock \$\$" >>"$WORK/events"
SCRIPT
    chmod +x "$WORK/bin/locker"
    idle_line="$idle_line timeout $LOCK_AFTER locker"
    locker_running() { [ "$(events_count lock)" -ge 1 ]; }
    start_kwin $W $H 1
    ;;
esac
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
vpointer move 20 20
started=$(now_ms)
PATH="$WORK/bin:$PATH" eval "$idle_line" >"$WORK/swayidle.log" 2>&1 &
STARTED+=($!)
# A saver of this test runs: one of its runs has started and not ended.
# (Other tests may run the same program at the same time.)
running_saver() {
  awk '$2 == "start" { open[$3] = 1 } $2 == "end" { delete open[$3] }
       END { for (p in open) n++; exit n ? 0 : 1 }' "$WORK/events"
}
seconds_after() { echo $((($1 - $2) / 1000)); }

check "the idle timeout starts the saver" wait_until $((SAVER_AFTER + 5)) eval '[ "$(events_count start)" -ge 1 ]'
check "  after ${SAVER_AFTER} s" eval '[ "$(seconds_after "$(event_time start 1)" "$started")" -ge $((SAVER_AFTER - 1)) ]'
check "the clock shows" wait_until 10 clock_drawn 0 0 $W $H

# The user comes back for a moment while the clock shows, and leaves: the
# next timeout runs the command again, and that second saver leaves at once.
vpointer move $((CX - 100)) $((CY - 80)) move $((CX - 90)) $((CY - 80))
check "the timeout after a move runs the saver again" \
  wait_until $((SAVER_AFTER + 5)) eval '[ "$(events_count start)" -ge 2 ]'
check "  which ends at once, with 0" wait_until 2 grep -qE ' end [0-9]+ 0$' "$WORK/events"
check "  and leaves the first running" eval '[ "$(events_count end)" = 1 ] && running_saver'

keys Escape
check "Esc ends the saver" wait_until 5 eval '[ "$(events_count end)" = 2 ]'
ended=$(event_time end 2)
ended=${ended:-$(now_ms)}
sleep 3.5
check "and no saver starts again before the idle timeout comes round" \
  eval '[ "$(events_count start)" = 2 ] && ! running_saver'

# Idle from the Esc on: the saver again, then the locker on time while
# the saver runs.
check "the next idle timeout starts a saver" wait_until 5 eval '[ "$(events_count start)" = 3 ]'
check "the locker starts" wait_until $((LOCK_AFTER + 4)) locker_running
locked=$(now_ms)
after=$(seconds_after "$locked" "$ended")
check "  ${LOCK_AFTER} s after the last input, while the saver runs (it took ${after} s)" \
  eval '[ "$after" -ge $((LOCK_AFTER - 1)) ] && [ "$after" -le $((LOCK_AFTER + 2)) ] && running_saver'

if [ "$COMPOSITOR" = sway ]; then
  # sway 1.7 keeps the older overlay surface, the clock, above swaylock's.
  sleep 1
  check "the clock still shows over the lock" clock_drawn 0 0 $W $H
  keys Escape
  check "Esc ends the saver" wait_until 5 eval '[ "$(events_count end)" = 3 ]'
  check "and shows the lock" wait_until 3 eval 'shot && [ "$(pixel "$CX" "$CY")" = FFFFFF ]'
  check "the locker goes on" locker_running
else
  check "the clock still shows" clock_drawn 0 0 $W $H
  keys Escape
  check "Esc ends the saver" wait_until 5 eval '[ "$(events_count end)" = 3 ]'
fi
finish_wayland
