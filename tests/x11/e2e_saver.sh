# "/S" on one monitor: the face where the core computes it, the link and
# the panel, and the input of the saver window driven with xdotool.
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_xvfb "${W}x${H}"
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
PANEL=($((W - 272)) $((H - 30)) 272 30)

start_saver /S
check "the clock is drawn for a ${W}x${H} screen" wait_until 10 clock_drawn 0 0 $W $H
check "the hub is silver while the clock runs" hub_is 0 0 $W $H "$SILVER"
check "one saver window" [ "$(saver_windows)" = 1 ]
check "the link's letters are in its colour at the top-left" region_has 16 16 160 20 7000B0
check "the panel shows the long date" [ "$(region_ink_width "${PANEL[@]}")" -gt 150 ]

# Where the minute hand of a time (epoch seconds) crosses 0.9 of the
# radius, between the hour hand's tip and the minute numbers.
minute_hand_point() {
  local m s
  read -r m s < <(date -d "@$1" '+%-M %-S')
  "$DIAL_PROBE" $W $H "$(awk -v m="$m" -v s="$s" 'BEGIN { print 6 * m + 0.1 * s }')" 0.9
}
# The shown time is the wall clock of the last tick before the notch,
# shifted: any second from one before FROM to TO, plus SHIFT seconds.
hand_shows_shift() {  # hand_shows_shift FROM TO SHIFT
  local t x y
  shot || return 1
  for ((t = $1 - 1; t <= $2; t++)); do
    read -r x y < <(minute_hand_point $((t + $3)))
    pixel_near "$x" "$y" "$SILVER" && return 0
  done
  return 1
}
# A wheel notch (button 5 toward the user, 4 away) over the clock.
notch() {  # notch BUTTON SHIFT_SECONDS WHAT
  local from to
  from=$(date +%s)
  xdotool mousemove $((CX + 120)) $((CY + 90)) click "$1"
  to=$(date +%s)
  check "$3: hub green" wait_until 3 hub_is 0 0 $W $H "$GREEN"
  check "$3: the minute hand shows it" hand_shows_shift "$from" "$to" "$2"
  check "$3: and not the wall clock's minute" eval '! hand_shows_shift "$from" "$to" 0'
}

notch 5 300 "a wheel notch toward the user: 5 minutes later, held"
xdotool click 3
check "a right-button press returns to the wall clock: hub silver" \
  wait_until 3 hub_is 0 0 $W $H "$SILVER"
notch 4 -60 "a wheel notch away from the user: 1 minute earlier, held"
xdotool click 2
check "so does a middle-button press end the hold" wait_until 3 hub_is 0 0 $W $H "$SILVER"

xdotool key a key Left key F1 key shift+x
sleep 0.5
check "keys other than Esc, the wheel and right clicks do not end the saver" saver_running

xdotool mousemove $((PANEL[0] + 136)) $((PANEL[1] + 15)) click 1
check "a click on the panel shows the digital time there" \
  wait_until 3 eval '[ "$(shot; region_ink_width "${PANEL[@]}")" -lt 100 ]'
check "and does not end the saver" saver_running

xdotool mousemove 60 24
check "the link's hint appears below it after the pointer rests there" \
  wait_until 3 eval 'shot && region_has 0 30 400 60 FFFFE1'

xdotool key Escape
expect_saver_exit "Esc"
check "Esc removes the window" [ "$(saver_windows)" = 0 ]

start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
xdotool mousemove $((CX + 120)) $((CY + 90)) click 1
expect_saver_exit "a left click on the clock"

# The sponsor's address goes to xdg-open; a stand-in records it.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"

# The clock took the press, and the link lies within the clock: the
# clock's click, which ends the saver and opens nothing.
PATH="$WORK/bin:$PATH" start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
xdotool mousemove $((CX + 120)) $((CY + 90)) mousedown 1 mousemove 60 24 mouseup 1
expect_saver_exit "a press on the clock released over the link"
sleep 1
check "no address is opened for it" [ ! -e "$WORK/opened" ]

PATH="$WORK/bin:$PATH" start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
xdotool mousemove 60 24 click 1
expect_saver_exit "a click on the link"
check "the link opens the sponsor's address with xdg-open" \
  wait_until 5 grep -qx 'https://www.example.com/' "$WORK/opened"
check "and says nothing" [ ! -s "$WORK/saver.log" ]

# Where the address cannot be handed over (no xdg-open at all, or one that
# fails), the click still ends the saver, with one line saying why.
mkdir -p "$WORK/failing" "$WORK/none"
printf '#!/bin/sh\nexit 3\n' >"$WORK/failing/xdg-open"
chmod +x "$WORK/failing/xdg-open"
for bin in none failing; do
  PATH="$WORK/$bin" start_saver /S
  wait_until 10 clock_drawn 0 0 $W $H
  xdotool mousemove 60 24 click 1
  expect_saver_exit "a click on the link with xdg-open $bin"
  check "xdg-open $bin: one line on standard error says the address did not open" \
    [ "$(cat "$WORK/saver.log")" = \
      "Mirvalo Analogue: Cannot hand https://www.example.com/ to a web browser." ]
done
finish
