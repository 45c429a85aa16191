# Outputs that are hard to cover: one inside another, and one whose
# buffers the saver cannot have. Each is covered all the same, and Esc
# ends the saver. The desktop behind is blue, so a screenshot tells it
# from the saver's black.
source "$(dirname "$0")/lib.sh"
need swaybg
BLUE=336699

# HEADLESS-2 lies inside HEADLESS-1, both at the origin: each output gets
# a surface of its own. grim paints the first output over any other that
# shares its pixels, so the inner one's surface is seen in what the saver
# asks of the compositor: one layer surface for each wl_output.
start_sway main "output * bg #$BLUE solid_color
output HEADLESS-1 mode 1024x768 position 0 0
output HEADLESS-2 mode 800x600 position 0 0"
swaymsg create_output >/dev/null
wait_until 5 eval '[ "$(outputs | wc -l)" = 2 ]' || skip "sway made no second output"
WAYLAND_DEBUG=1 start_saver /S
check "the outer output shows its clock" wait_until 10 output_clock_drawn HEADLESS-1 1024 768
surfaces_on_outputs() {
  grep -o 'get_layer_surface(new id [^,]*, [^,]*, wl_output@[0-9]*' "$WORK/saver.log" |
    sed 's/.*wl_output@//' | sort -u | wc -l
}
check "the output inside it has a surface of its own" \
  wait_until 10 eval '[ "$(surfaces_on_outputs)" = 2 ]'
check "  at its size" wait_until 10 grep -q 'configure([0-9]*, 800, 600)' "$WORK/saver.log"
keys Escape
expect_saver_exit "Esc"

# Too little memory for a 3840 x 2160 output's image: the output is
# black, not the desktop, and takes the keys.
swaymsg output HEADLESS-1 mode 3840x2160 >/dev/null
swaymsg output HEADLESS-2 disable >/dev/null
check "the desktop shows" \
  wait_until 10 eval 'shot HEADLESS-1 && [ "$(pixel 1920 1080)" = "$BLUE" ]'
(ulimit -v 60000; exec "$MIRVALO" /S) >"$WORK/saver.log" 2>&1 &
SAVER_PID=$!
STARTED+=($SAVER_PID)
check "short of memory, the output is covered black" \
  wait_until 10 eval 'shot HEADLESS-1 && [ "$(pixel 1920 1080)" = 000000 ] &&
    [ "$(pixel 100 2000)" = 000000 ]'
check "  with a line saying so" grep -q "memory" "$WORK/saver.log"
keys Escape
expect_saver_exit "Esc on the black output"
finish_wayland
