# Outputs that come and change their mode or scale while the saver runs:
# each followed with its own clock at its own size.
source "$(dirname "$0")/lib.sh"
start_sway main 'output HEADLESS-1 mode 1600x1200 position 0 0
output HEADLESS-2 mode 800x600 position 1600 0'

start_saver /S
check "HEADLESS-1 shows its clock" wait_until 10 output_clock_drawn HEADLESS-1 1600 1200
check "  with the link at 96 DPI" eval '[ "$(region_ink_width 0 0 400 60)" -lt 180 ]'

swaymsg create_output >/dev/null
check "an added output gets its own clock at its size" \
  wait_until 10 output_clock_drawn HEADLESS-2 800 600

swaymsg output HEADLESS-2 mode 640x480 >/dev/null
check "an output whose mode changes gets its clock laid out anew" \
  wait_until 10 output_clock_drawn HEADLESS-2 640 480

swaymsg output HEADLESS-1 scale 2 >/dev/null
# At scale 2 the buffer keeps the output's pixels and the layout is that
# of 192 DPI: the link's letters twice as wide.
check "a rescaled output keeps its clock at its pixels" \
  wait_until 10 output_clock_drawn HEADLESS-1 1600 1200
check "  laid out at 192 DPI" eval '[ "$(shot HEADLESS-1; region_ink_width 0 0 600 100)" -gt 250 ]'
check "the saver goes on through all of it" saver_running
check "  with nothing on standard error" [ ! -s "$WORK/saver.log" ]

keys Escape
expect_saver_exit "Esc"
finish_wayland
