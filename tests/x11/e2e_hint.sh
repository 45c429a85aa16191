# The link's hint at 96, 144 and 192 DPI: its box grows with the DPI as
# the link does, so that its text stays as legible beside it.
source "$(dirname "$0")/lib.sh"
need Xvfb xdotool import convert xdpyinfo xrdb
# Large enough that the DPI, not the screen, sets the window's scale.
W=2000 H=1500

# found_hint: sets HINT to "WIDTH HEIGHT" of the hint's pale yellow inside,
# from a screenshot of the corner where the link is; fails while no hint
# shows.
found_hint() {
  import -window root -crop 800x400+0+0 "$WORK/corner.png" 2>/dev/null || return 1
  HINT=$(convert "$WORK/corner.png" -fill black +opaque '#FFFFE1' -trim -format '%w %h' info:- \
    2>/dev/null | awk '$1 > 1 { print $1, $2 }')
  [ -n "$HINT" ]
}

declare -A BOX
for dpi in 96 144 192; do
  start_server "xvfb-$dpi" Xvfb -screen 0 "${W}x${H}x24" -nolisten tcp -noreset
  echo "Xft.dpi: $dpi" | xrdb -override
  start_saver /S
  wait_until 10 clock_drawn 0 0 $W $H || fail "$dpi DPI: no clock"
  # The middle of the link, which lies at (16, 16) to (108, 32) at 96 DPI.
  xdotool mousemove $((60 * dpi / 96)) $((24 * dpi / 96))
  HINT=""
  wait_until 5 found_hint || fail "$dpi DPI: no hint"
  BOX[$dpi]=$HINT
  echo "$dpi DPI: hint inside ${BOX[$dpi]}"
  xdotool key Escape
  expect_saver_exit "$dpi DPI"
done

# within SIZE BASE LOW HIGH: SIZE / BASE lies between LOW and HIGH.
within() { awk -v s="$1" -v b="$2" -v lo="$3" -v hi="$4" 'BEGIN { exit !(s >= b * lo && s <= b * hi) }'; }
read -r w96 h96 <<<"${BOX[96]}"
for case in "144 1.35 1.65" "192 1.8 2.2"; do
  read -r dpi low high <<<"$case"
  read -r w h <<<"${BOX[$dpi]}"
  check "at $dpi DPI the hint is $(awk -v d="$dpi" 'BEGIN { print d / 96 }') times as wide" \
    within "${w:-0}" "${w96:-1}" "$low" "$high"
  check "at $dpi DPI the hint is $(awk -v d="$dpi" 'BEGIN { print d / 96 }') times as high" \
    within "${h:-0}" "${h96:-1}" "$low" "$high"
done
finish
