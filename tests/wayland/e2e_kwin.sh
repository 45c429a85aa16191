# "/S" on KDE's KWin, on two virtual outputs: each covered by its own
# clock on the layer shell, and the input rules as on sway, with keys and
# the pointer through KDE's fake input.
COMPOSITOR=kwin
source "$(dirname "$0")/lib.sh"
W=1024 H=768
start_kwin $W $H 2
read -r CX CY _ < <("$DIAL_PROBE" $W $H)

start_saver /S
for output in 0 1; do
  check "output $output shows its own clock" wait_until 15 output_clock_drawn "$output" $W $H
  check "output $output: the link's letters at the top-left" region_has 16 16 160 20 7000B0
done

timeout 5 "$MIRVALO" /S >"$WORK/second.log" 2>&1
check "a second /S while one runs ends at once with exit code 0" [ "$?" = 0 ]

# The second output's panel, aimed at in the layout.
vpointer move $((W + W - 136)) $((H - 15)) click left
check "a click on the second output's panel shows the digital time there" \
  wait_until 3 eval '[ "$(shot 1; region_ink_width $((W - 272)) $((H - 30)) 272 30)" -lt 100 ]'

wheel_steps
panel_and_hint_steps
check "nothing on standard error" [ ! -s "$WORK/saver.log" ]
keys Escape
expect_saver_exit "Esc"

start_saver_drawn /S
pointer_move $((CX + 120)) $((CY + 90))
pointer_click left
expect_saver_exit "a left click on the clock"
finish_wayland
