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

started=$(date +%s%N)
timeout 5 "$MIRVALO" /S >"$WORK/second.log" 2>&1
rc=$?
check "a second /S while one runs ends at once with exit code 0" [ "$rc" = 0 ]
check "  within a second" [ $((($(date +%s%N) - started) / 1000000)) -lt 1000 ]
check "the first goes on" saver_running

keys Escape
expect_saver_exit "Esc"
finish_wayland
