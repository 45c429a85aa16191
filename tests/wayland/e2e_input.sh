# The saver's input on Wayland as a person gives it: the mouse through a
# virtual pointer, keys typed with wtype. The rules are the core's, the
# same as on X11; this checks that the shell hands them over whole.
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_sway main "output HEADLESS-1 mode ${W}x${H} position 0 0"
read -r CX CY _ < <("$DIAL_PROBE" $W $H)

start_saver /S
check "the clock is drawn" wait_until 10 clock_drawn 0 0 $W $H

# The pointer: a cross-hair while it moves over the clock, hidden again
# at the first tick after it rests. sway draws it into the output's image
# (it has no cursor plane here), so a screenshot shows it: at a place
# away from the face, where the clock draws nothing, anything not black
# is the pointer.
PX=40 PY=$((H - 80))
# How many colours the square around the pointer's place has on a new
# screenshot; nothing, and failure, when none could be taken or read.
pointer_area_colours() {
  local n
  shot && n=$(convert "$SHOT" -crop "40x40+$((PX - 20))+$((PY - 20))" +repage \
    -format %k info:- 2>/dev/null) && [[ "$n" =~ ^[0-9]+$ ]] && echo "$n"
}
pointer_drawn() { local n; n=$(pointer_area_colours) && [ "$n" -gt 1 ]; }
# Black alone: the screenshot was read, and shows no pointer.
pointer_hidden() { local n; n=$(pointer_area_colours) && [ "$n" -eq 1 ]; }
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
check "and is hidden at the first tick after it rests" wait_until 3 pointer_hidden

wheel_steps
panel_and_hint_steps

keys Escape
expect_saver_exit "Esc"

click_steps
finish_wayland
