# Every start other than "/S" ends at once with exit code 0 and opens no window.
source "$(dirname "$0")/lib.sh"
start_xvfb 800x600

for args in "" "/c" "/p 1234" "/c:1234" "-s" "/S:1" "/SS"; do
  # shellcheck disable=SC2086
  timeout 10 "$MIRVALO" $args >"$WORK/out.log" 2>&1
  rc=$?
  check "\"$args\": exit code 0" [ "$rc" = 0 ]
  check "\"$args\": no window" [ "$(saver_windows)" = 0 ]
done

# The lower-case form is the saver's, and one more argument changes nothing.
start_saver /s 1234
check "\"/s 1234\" opens the saver" wait_until 10 clock_drawn 0 0 800 600
xdotool key Escape
expect_saver_exit "\"/s 1234\" after Esc"
finish
