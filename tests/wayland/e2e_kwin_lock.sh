# KWin's own lock screen over the saver, as Plasma locks after its timeout
# or before sleep. While locked KWin shows none of the saver's frames and
# gives the keys to its greeter: the saver sends nothing, spends next to
# no time, and takes no keys. Unlocked the way `loginctl unlock-session`
# does it (logind tells the session's locker, here a logind of the
# test's), the clock shows again at the wall clock's second, and Esc ends
# it. What the lock shows is not looked at: KWin takes no screenshots
# while locked, and its greeter runs here without Plasma's lock-screen
# theme. Only what the saver does under it is.
COMPOSITOR=kwin
source "$(dirname "$0")/lib.sh"
need gdbus
W=800 H=600
start_kwin $W $H 1 lock
start_logind
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
vpointer move 20 20

screensaver() {
  gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m "org.freedesktop.ScreenSaver.$1" 2>>"$WORK/gdbus.log"
}
lock() { screensaver Lock >/dev/null && wait_until 5 locked; }
locked() { [ "$(screensaver GetActive)" = "(true,)" ]; }
# loginctl itself runs only where systemd is the init: its call instead.
unlock() {
  gdbus call --system -d org.freedesktop.login1 -o /org/freedesktop/login1 \
    -m org.freedesktop.login1.Manager.UnlockSession "" >/dev/null 2>>"$WORK/gdbus.log"
}
commits() { grep -c 'wl_surface@[0-9]*\.commit' "$WORK/saver.log"; }
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$SAVER_PID/stat"; }
# What the saver sends and spends over 3 s: "COMMITS CPU_MS".
spent_over_3s() {
  local c0 t0
  c0=$(commits) t0=$(cpu_ms)
  sleep 3
  echo "$(($(commits) - c0)) $(($(cpu_ms) - t0))"
}

WAYLAND_DEBUG=client start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H
read -r sent spent < <(spent_over_3s)
log "drawing, over 3 s: $sent commits, $spent ms"
check "KWin locks" lock
# A frame shown just before the lock lets one more go out, at the next
# tick that changes anything (within a second).
sleep 1.5
read -r sent spent < <(spent_over_3s)
check "while locked the saver sends nothing (it sent $sent) and spends next to no time ($spent ms)" \
  [ "$sent" = 0 -a "$spent" -le 30 ]
keys Escape
vpointer move $((CX + 100)) $((CY + 80)) click left
sleep 1
check "the keys and clicks go to the lock, not to the saver" saver_running
unlock
check "unlocked" wait_until 5 eval '! locked'
check "the clock shows" wait_until 3 clock_drawn 0 0 $W $H
check "  with the wall clock's second" wait_until 2 second_hand_now $W $H
keys Escape
expect_saver_exit "Esc once unlocked"

# The idle daemon's timeout comes round while nobody unlocks.
check "KWin locks" lock
WAYLAND_DEBUG=client start_saver /S
sleep 2
read -r sent spent < <(spent_over_3s)
check "a saver started while locked runs and sends nothing (it sent $sent)" \
  eval 'saver_running && [ "$sent" = 0 ]'
unlock
check "unlocked, its clock shows" wait_until 5 clock_drawn 0 0 $W $H
check "  with the wall clock's second" wait_until 2 second_hand_now $W $H
keys Escape
expect_saver_exit "Esc once unlocked"
finish_wayland
