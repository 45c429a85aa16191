# A screen locker beside the saver, on sway 1.7 with swaylock (which locks
# there with a layer surface and the input inhibitor): a lock that comes
# while the clock shows, and a saver that the idle daemon starts while the
# lock shows. And what a compositor that hides the saver does to it (KWin
# under its lock shows none of its frames): stood in for by stopping sway.
source "$(dirname "$0")/lib.sh"
need swaylock
W=800 H=600
LOCK=336699
start_sway main "output HEADLESS-1 mode ${W}x${H} position 0 0"
SWAY_PID=${STARTED[-1]}
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
vpointer move 20 20
lock() { swaylock -f -c "$LOCK" >>"$WORK/swaylock.log" 2>&1; }
lock_shows() { shot && [ "$(pixel "$CX" "$CY")" = "$LOCK" ]; }

start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H
lock
check "a lock that comes while the clock shows stays under it" clock_drawn 0 0 $W $H
keys Escape
expect_saver_exit "Esc over the lock"
check "and the lock shows" wait_until 3 lock_shows
check "the locker goes on" locker_running

# The idle daemon's timeout comes round while nobody unlocks.
start_saver /S
sleep 2
check "a saver started while the lock shows stays under it" lock_shows
keys Escape
vpointer move $((CX + 100)) $((CY + 80)) click left
sleep 1
check "and the keys and clicks go to the locker, not to the saver" saver_running
end_lockers
check "unlocked, the clock shows" wait_until 3 clock_drawn 0 0 $W $H
check "  with the wall clock's second" wait_until 2 second_hand_now $W $H
keys Escape
expect_saver_exit "Esc once unlocked"

# A compositor that shows none of the saver's frames: nothing is sent
# meanwhile, and the right time as soon as its frames are shown again.
WAYLAND_DEBUG=client start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H
commits() { grep -c 'wl_surface@[0-9]*\.commit' "$WORK/saver.log"; }
kill -STOP "$SWAY_PID"
# A frame shown just before sway stopped lets one more go out, at the
# next tick that changes anything (within a second).
sleep 1.5
before=$(commits)
sleep 3
after=$(commits)
kill -CONT "$SWAY_PID"
check "while no frame of it is shown the saver sends none (it sent $((after - before)))" \
  [ "$after" = "$before" ]
check "shown again, the clock has the wall clock's second" wait_until 2 second_hand_now $W $H
keys Escape
expect_saver_exit "Esc"
finish_wayland
