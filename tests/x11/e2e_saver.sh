# "/S" on one monitor: the face where the core computes it, the link and
# the panel, and the input of the saver window driven with xdotool.
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_xvfb "${W}x${H}"
read -r CX CY _ < <("$DIAL_PROBE" $W $H)

start_saver /S
check "the clock is drawn for a ${W}x${H} screen" wait_until 10 clock_drawn 0 0 $W $H
check "the hub is silver while the clock runs" hub_is 0 0 $W $H "$SILVER"
check "one saver window" [ "$(saver_windows)" = 1 ]
check "the link's letters are in its colour at the top-left" region_has 16 16 160 20 7000B0
check "the panel shows the long date" [ "$(region_ink_width $((W - 272)) $((H - 30)) 272 30)" -gt 150 ]

# An X idle daemon runs the saver again at every timeout.
started=$(now_ms)
timeout 5 "$MIRVALO" /S >"$WORK/second.log" 2>&1
rc=$?
check "a second /S while one runs ends at once with exit code 0" [ "$rc" = 0 ]
check "  within a second" [ $(($(now_ms) - started)) -lt 1000 ]
check "  and says nothing" [ ! -s "$WORK/second.log" ]
check "the first goes on, alone" eval 'saver_running && [ "$(saver_windows)" = 1 ]'

wheel_steps
panel_and_hint_steps

keys Escape
expect_saver_exit "Esc"
check "Esc removes the window" [ "$(saver_windows)" = 0 ]

click_steps
check "and says nothing" [ ! -s "$WORK/saver.log" ]
check "the lock file goes with the saver" [ -z "$(ls "$XDG_RUNTIME_DIR")" ]

# Nowhere safe for the lock: the saver runs all the same, and says so once.
XDG_RUNTIME_DIR= start_saver /S
check "without XDG_RUNTIME_DIR the saver runs" wait_until 10 clock_drawn 0 0 $W $H
sleep 1
check "  and says once that it cannot keep a second one out" [ "$(cat "$WORK/saver.log")" = \
  "Mirvalo Analogue: cannot keep a second saver out: XDG_RUNTIME_DIR is not set" ]
keys Escape
expect_saver_exit "Esc"

# Where the address cannot be handed over (no xdg-open at all, or one that
# fails), the click still ends the saver, with one line saying why.
mkdir -p "$WORK/failing" "$WORK/none"
printf '#!/bin/sh\necho "xdg-open: no method available for opening it" >&2\nexit 3\n' >"$WORK/failing/xdg-open"
chmod +x "$WORK/failing/xdg-open"
declare -A why=(
  [none]="xdg-open is not installed (it comes with xdg-utils)"
  [failing]="xdg-open: no method available for opening it"
)
for bin in none failing; do
  PATH="$WORK/$bin" start_saver /S
  wait_until 10 clock_drawn 0 0 $W $H
  xdotool mousemove 60 24 click 1
  expect_saver_exit "a click on the link with xdg-open $bin"
  check "xdg-open $bin: one line on standard error says the address did not open, and why" \
    [ "$(cat "$WORK/saver.log")" = \
      "Mirvalo Analogue: Cannot hand https://www.example.com/ to a web browser: ${why[$bin]}." ]
done
finish
