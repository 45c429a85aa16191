# Small windows, as a settings program's preview gives the hack: every
# numeral shows, the date panel and the link leave them alone, at the
# design resolution and at twice it.
source "$(dirname "$0")/lib.sh"
need Xvfb xdotool import convert xdpyinfo xrdb

# colour_count X Y W H RRGGBB: pixels of the region close to that colour.
colour_count() {
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage -fuzz 20% -fill white -opaque "#$5" \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:- 2>/dev/null
}
green_count() { colour_count "$@" 008000; }

# Each preview on a screen of its size, the hack on the root window: a
# window with nothing else in it, as a settings program's preview is.
for preview in 505x283@96 320x200@96 505x283@192; do
  size=${preview%@*} dpi=${preview#*@} w=${size%x*} h=${size#*x}
  start_server "xvfb-$preview" Xvfb -screen 0 "${size}x24" -nolisten tcp -noreset
  echo "Xft.dpi: $dpi" | xrdb -override
  start_saver -root
  wait_until 10 clock_drawn 0 0 "$w" "$h" || fail "$preview: no clock"
  sleep 1
  shot

  font=0
  while read -r what a b c d; do
    case $what in
      font) font=$a ;;
      panel)
        # Opaque: a numeral under it would show as green cut off at its
        # left or top edge.
        check "$preview: the panel is drawn" [ "$(colour_count "$a" "$b" "$c" "$d" c0c0c0)" -gt 0 ]
        check "$preview: no numeral runs under the panel's left edge" \
          [ "$(green_count $((a - 1)) "$b" 1 "$d")" = 0 ]
        check "$preview: none under its top edge" \
          [ "$(green_count "$a" $((b - 1)) "$c" 1)" = 0 ] ;;
      numeral)
        check "$preview: numeral $a shows at its dial point" \
          [ "$(green_count $((b - font)) $((c - font)) $((2 * font)) $((2 * font)))" -gt "$font" ] ;;
    esac
  done < <("$DIAL_PROBE" "$w" "$h" "$dpi")

  # The link's letters, wherever they are, cover no numeral.
  read -r lw lh lx ly < <(convert "$SHOT" -fuzz 20% -fill white -opaque '#7000b0' \
    -fill black +opaque white -trim -format '%w %h %X %Y' info:- 2>/dev/null)
  lx=${lx#+} ly=${ly#+}
  check "$preview: the link is drawn in the top-left corner" \
    test "$lw" -gt 1 -a "$lx" -lt $((w / 4)) -a "$ly" -lt $((h / 4))
  check "$preview: no numeral under the link" [ "$(green_count "$lx" "$ly" "$lw" "$lh")" = 0 ]

  kill "$SAVER_PID"
done
finish
