# The saver started the way the docs say: README's swayidle line (the
# manual page and --help give the same), run on a headless sway with its
# timeouts in seconds instead of minutes, the real swaylock as its locker.
# A user who moves the mouse while the clock shows and then presses Esc
# has ended the saver for good; the locker's later timeout comes on time.
source "$(dirname "$0")/lib.sh"
need swayidle swaylock
W=800 H=600
SAVER_AFTER=5 LOCK_AFTER=14
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

line=$(grep -m1 -E "^ +swayidle .*mirvalo /S" "$ROOT/README.md" | sed 's/^ *//')
[ -n "$line" ] || e2e_abort "README gives no swayidle line"
log "README: $line"
check "the manual page gives README's line" \
  grep -qF -- "$line" <(sed 's/\\-/-/g' "$ROOT/src/linux/mirvalo.6.in")
check "--help gives README's line" \
  grep -qF -- "$line" <("$MIRVALO" --help | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta')
idle_line=${line/timeout 300/timeout $SAVER_AFTER}
idle_line=${idle_line/timeout 600/timeout $LOCK_AFTER}
[ "$idle_line" != "$line" ] || e2e_abort "the line has no 300 s timeout: $line"

start_sway main "output HEADLESS-1 mode ${W}x${H} position 0 0"
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
saver_on_path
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

# sway 1.7 keeps the older overlay surface, the clock, above swaylock's.
sleep 1
check "the clock still shows over the lock" clock_drawn 0 0 $W $H
keys Escape
check "Esc ends the saver" wait_until 5 eval '[ "$(events_count end)" = 3 ]'
check "and shows the lock" wait_until 3 eval 'shot && [ "$(pixel "$CX" "$CY")" = FFFFFF ]'
check "the locker goes on" locker_running
finish_wayland
