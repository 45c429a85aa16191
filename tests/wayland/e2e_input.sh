# The saver's input on Wayland as a person gives it: the mouse through a
# virtual pointer, keys typed with wtype. The rules are the core's, the
# same as on X11; this checks that the shell hands them over whole.
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_sway main "output HEADLESS-1 mode ${W}x${H} position 0 0"
read -r CX CY _ < <("$DIAL_PROBE" $W $H)
PANEL=($((W - 272)) $((H - 30)) 272 30)

start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H

# The pointer: a cross-hair while it moves over the clock, hidden again
# at the first tick after it rests. sway draws it into the output's image
# (it has no cursor plane here), so a screenshot shows it: at a place
# away from the face, where the clock draws nothing, anything not black
# is the pointer.
PX=40 PY=$((H - 80))
pointer_drawn() {
  shot && [ "$(convert "$SHOT" -crop "40x40+$((PX - 20))+$((PY - 20))" +repage \
    -format %k info:- 2>/dev/null)" -gt 1 ]
}
# Shown until the first tick 100 ms after the last move: looked at at
# once after a move, a few times over.
pointer_shows_while_moving() {
  local i
  for i in 1 2 3 4 5; do
    vpointer move $((PX - i)) "$PY" move "$PX" "$PY"
    pointer_drawn && return 0
  done
  return 1
}
check "a moving pointer shows over the clock" pointer_shows_while_moving
check "and is hidden at the first tick after it rests" wait_until 3 eval '! pointer_drawn'

minute_hand_point() {
  local m s
  read -r m s < <(date -d "@$1" '+%-M %-S')
  "$DIAL_PROBE" $W $H "$(awk -v m="$m" -v s="$s" 'BEGIN { print 6 * m + 0.1 * s }')" 0.9
}
hand_shows_shift() {  # hand_shows_shift FROM TO SHIFT
  local t x y
  shot || return 1
  for ((t = $1 - 1; t <= $2; t++)); do
    read -r x y < <(minute_hand_point $((t + $3)))
    pixel_near "$x" "$y" "$SILVER" && return 0
  done
  return 1
}
notch() {  # notch NOTCHES SHIFT_SECONDS WHAT
  local from to
  from=$(date +%s)
  vpointer move $((CX + 120)) $((CY + 90)) wheel "$1"
  to=$(date +%s)
  check "$3: hub green" wait_until 3 hub_is 0 0 $W $H "$GREEN"
  check "$3: the minute hand shows it" hand_shows_shift "$from" "$to" "$2"
  check "$3: and not the wall clock's minute" eval '! hand_shows_shift "$from" "$to" 0'
}
notch 1 300 "a wheel notch toward the user: 5 minutes later, held"
vpointer click right
check "a right-button press returns to the wall clock: hub silver" \
  wait_until 3 hub_is 0 0 $W $H "$SILVER"
notch -1 -60 "a wheel notch away from the user: 1 minute earlier, held"
vpointer click middle
check "so does a middle-button press end the hold" wait_until 3 hub_is 0 0 $W $H "$SILVER"

key a -k Left -k F1 -M shift x -m shift
sleep 0.5
check "keys other than Esc, the wheel and right clicks do not end the saver" saver_running

vpointer move $((PANEL[0] + 136)) $((PANEL[1] + 15)) click left
check "a click on the panel shows the digital time there" \
  wait_until 3 eval '[ "$(shot; region_ink_width "${PANEL[@]}")" -lt 100 ]'
check "and does not end the saver" saver_running

vpointer move 60 24
check "the link's hint appears below it after the pointer rests there" \
  wait_until 3 eval 'shot && region_has 0 30 400 60 FFFFE1'

key -k Escape
expect_saver_exit "Esc"

# A surface mapped under a pointer at rest is entered at its next move:
# each new saver is given one before it is clicked.
jiggle() { vpointer move $((CX - 200)) $((CY - 150)); }

start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
jiggle
vpointer move $((CX + 120)) $((CY + 90)) click left
expect_saver_exit "a left click on the clock"

# The sponsor's address goes to xdg-open; a stand-in records it.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"

PATH="$WORK/bin:$PATH" start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
jiggle
vpointer move $((CX + 120)) $((CY + 90)) press left move 60 24 release left
expect_saver_exit "a press on the clock released over the link"
sleep 1
check "no address is opened for it" [ ! -e "$WORK/opened" ]

PATH="$WORK/bin:$PATH" start_saver /S
wait_until 10 clock_drawn 0 0 $W $H
jiggle
vpointer move 60 24 click left
expect_saver_exit "a click on the link"
check "the link opens the sponsor's address with xdg-open" \
  wait_until 5 grep -qx 'https://www.example.com/' "$WORK/opened"
finish_wayland
