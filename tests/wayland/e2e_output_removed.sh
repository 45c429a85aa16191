# Outputs that go while the saver runs. The headless backend cannot
# unplug one: a sway nested in the headless one, on the wayland backend,
# has outputs that are windows there, and closing such a window removes
# the output.
source "$(dirname "$0")/lib.sh"
start_sway main 'output HEADLESS-1 mode 1600x1200 position 0 0'
# A nested sway on the wayland backend, inside the headless one: each of
# its outputs is a window there, and closing that window removes it.
OUTER_SOCK=$SWAYSOCK
start_sway nested '' WLR_BACKENDS=wayland WAYLAND_DISPLAY="$WAYLAND_DISPLAY"
swaymsg create_output >/dev/null
wait_until 5 eval '[ "$(outputs | wc -l)" = 2 ]' || skip "the nested sway made no second output"
start_saver /S
for name in $(outputs | cut -d' ' -f1); do
  check "nested $name shows its clock" wait_until 20 output_clock_drawn_now "$name"
done
SWAYSOCK=$OUTER_SOCK swaymsg '[title="wlroots - WL-2"] kill' >/dev/null
check "closing a nested output's window removes the output" \
  wait_until 20 eval '[ "$(outputs | wc -l)" = 1 ]'
name=$(outputs | cut -d' ' -f1)
check "the saver follows: $name, now alone and larger, shows its clock" \
  wait_until 20 output_clock_drawn_now "$name"
check "  and goes on" saver_running
swaymsg create_output >/dev/null
wait_until 20 eval '[ "$(outputs | wc -l)" = 2 ]'
name=$(outputs | tail -n1 | cut -d' ' -f1)
check "an output that comes after another went gets a clock ($name)" \
  wait_until 20 output_clock_drawn_now "$name"
check "nothing on standard error" [ ! -s "$WORK/saver.log" ]
keys Escape
expect_saver_exit "Esc"
finish_wayland
