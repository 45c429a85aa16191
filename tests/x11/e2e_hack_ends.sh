# A host that destroys its window at any moment, also while the hack is
# sending a frame, ends the hack cleanly: exit code 0 and no X error, in
# every one of 40 trials.
source "$(dirname "$0")/lib.sh"
need xev
start_xvfb 1024x768

TRIALS=${TRIALS:-40}
clean=0
for ((trial = 1; trial <= TRIALS; trial++)); do
  xev -geometry 900x700+50+30 >/dev/null 2>&1 &
  host_pid=$!
  STARTED+=($host_pid)
  wait_until 5 eval 'xdotool search --pid "$host_pid" --name "^Event Tester$" >/dev/null' ||
    { fail "trial $trial: xev's window"; continue; }
  host=$(printf '0x%x' "$(xdotool search --pid "$host_pid" --name '^Event Tester$' | head -n1)")
  start_saver -window-id "$host"
  if ! wait_until 10 clock_drawn 50 30 900 700; then
    fail "trial $trial: no clock in the host's window"; cat "$WORK/saver.log"; continue
  fi
  # The host resizes its window a few times and goes: the hack is then
  # busy drawing and sending the new sizes, and a frame is on its way at
  # a moment that changes from trial to trial.
  xdotool windowsize "$host" 700 500 windowsize "$host" 900 700 windowsize "$host" 640 480 \
    windowsize "$host" 880 660
  sleep "0.0$(printf '%02d' $((RANDOM % 60)))"
  kill "$host_pid"; wait "$host_pid" 2>/dev/null
  if ! wait_until 10 saver_ended; then
    fail "trial $trial: the hack outlived its window"; kill "$SAVER_PID"; continue
  fi
  wait "$SAVER_PID"; rc=$?
  if [ "$rc" = 0 ] && ! [ -s "$WORK/saver.log" ]; then
    clean=$((clean + 1))
  else
    fail "trial $trial: exit code $rc"; cat "$WORK/saver.log"
  fi
done
check "$clean of $TRIALS trials ended cleanly" [ "$clean" = "$TRIALS" ]
finish
