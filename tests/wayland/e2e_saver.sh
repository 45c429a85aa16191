# "/S" on a headless sway: every output covered by its own clock at its
# own size, and the saver's input as a person gives it.
source "$(dirname "$0")/lib.sh"
start_sway main 'output HEADLESS-1 mode 1024x768 position 0 0
output HEADLESS-2 mode 800x600 position 1024 0'
swaymsg create_output >/dev/null
wait_until 5 eval '[ "$(outputs | wc -l)" = 2 ]' || skip "sway made no second output"

start_saver /S
while read -r name x y w h scale; do
  check "$name (${w}x${h}) shows its own clock" wait_until 10 output_clock_drawn "$name" "$w" "$h"
  check "$name: the hub is silver" output_hub_is "$name" "$w" "$h" "$SILVER"
  check "$name: the link's letters at the top-left" region_has 16 16 160 20 7000B0
  check "$name: the panel shows the long date" \
    eval '[ "$(region_ink_width $((w - 272)) $((h - 30)) 272 30)" -gt 150 ]'
done < <(outputs)

# The second output's panel, aimed at in the layout: the click lands
# there, not on the first output, and shows the digital time there.
vpointer move $((1024 + 800 - 136)) $((600 - 15)) click left
check "a click on the second output's panel shows the digital time there" \
  wait_until 3 eval '[ "$(shot HEADLESS-2; region_ink_width 528 570 272 30)" -lt 100 ]'
check "  and leaves the first output's panel as it was" \
  eval '[ "$(shot HEADLESS-1; region_ink_width 752 738 272 30)" -gt 150 ]'

started=$(date +%s%N)
timeout 5 "$MIRVALO" /S >"$WORK/second.log" 2>&1
rc=$?
check "a second /S while one runs ends at once with exit code 0" [ "$rc" = 0 ]
check "  within a second" [ $((($(date +%s%N) - started) / 1000000)) -lt 1000 ]
check "the first goes on" saver_running

keys Escape
expect_saver_exit "Esc"
finish_wayland
