# The first argument decides: "/S" runs the saver whatever follows or is
# in the environment; the hack forms start only as the first argument; the
# program's own manners; every other start ends at once with exit code 0.
source "$(dirname "$0")/lib.sh"
start_xvfb 800x600

for args in "" "/c" "/p 1234" "/c:1234" "-s" "/S:1" "/SS" "-fps -root"; do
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

# A hack form after "/S", or XScreenSaver's variable, is not looked at.
for args in "/S -root" "/S -window-id 0x123456"; do
  # shellcheck disable=SC2086
  start_saver $args
  check "\"$args\" opens the saver's own window" wait_until 10 eval '[ "$(saver_windows)" = 1 ]'
  check "\"$args\" draws the clock" wait_until 10 clock_drawn 0 0 800 600
  xdotool key Escape
  expect_saver_exit "\"$args\" after Esc"
done
ROOT_ID=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
XSCREENSAVER_WINDOW="$ROOT_ID" start_saver /S
check "\"/S\" with XSCREENSAVER_WINDOW set opens the saver's own window" \
  wait_until 10 eval '[ "$(saver_windows)" = 1 ]'
# A key pressed before the saver has the keyboard goes elsewhere: wait for
# its first drawing, as a user would see it before pressing Esc.
check "\"/S\" with XSCREENSAVER_WINDOW set draws the clock" wait_until 10 clock_drawn 0 0 800 600
xdotool key Escape
expect_saver_exit "\"/S\" with XSCREENSAVER_WINDOW after Esc"

# Manners: a text and exit code 0 for the questions, an error for a bad id.
for option in --help -h; do
  out=$("$MIRVALO" "$option" 2>&1); rc=$?
  check "$option: exit code 0" [ "$rc" = 0 ]
  check "$option: prints the usage" grep -q '^Usage: mirvalo /S' <<<"$out"
done
out=$("$MIRVALO" --version 2>&1); rc=$?
check "--version: exit code 0" [ "$rc" = 0 ]
check "--version: prints the version" grep -Eq '^Mirvalo Analogue [0-9]+(\.[0-9]+)+$' <<<"$out"
# An answer that cannot be written is an error, not a success.
for option in --help --version; do
  err=$("$MIRVALO" "$option" 2>&1 >/dev/full); rc=$?
  check "$option to a full device: exit code 1" [ "$rc" = 1 ]
  check "$option to a full device: says so" grep -q 'cannot write to standard output' <<<"$err"
done
for id in zz 0x12zz 0 ""; do
  err=$("$MIRVALO" -window-id $id 2>&1 >/dev/null); rc=$?
  check "-window-id '$id': exit code 1" [ "$rc" = 1 ]
  check "-window-id '$id': says why" grep -q 'window id' <<<"$err"
done
err=$("$MIRVALO" -window-id 0x123456 2>&1 >/dev/null); rc=$?
check "-window-id of no window: exit code 1" [ "$rc" = 1 ]
check "-window-id of no window: says so" grep -q 'there is no window' <<<"$err"
check "no window left behind" [ "$(saver_windows)" = 0 ]

# A window that takes input only has nothing to draw on: one line says so,
# without the X server's refusals before it.
"$MIRVALO_INPUT_ONLY_WINDOW" >"$WORK/input-only.id" &
STARTED+=($!)
wait_until 5 test -s "$WORK/input-only.id"
err=$("$MIRVALO" -window-id "$(cat "$WORK/input-only.id")" 2>&1 >/dev/null); rc=$?
check "-window-id of an input-only window: exit code 1" [ "$rc" = 1 ]
check "-window-id of an input-only window: one line that says so" \
  eval '[ "$(wc -l <<<"$err")" = 1 ] && grep -q "takes input only" <<<"$err"'
[ "$(wc -l <<<"$err")" = 1 ] || echo "$err"

# Ids as the usage gives them, decimal or 0x: a leading 0 is no octal, and
# a huge one is echoed only in part.
err=$("$MIRVALO" -window-id 017 2>&1 >/dev/null)
check "-window-id 017 is window 0x11 (decimal 17)" grep -q 'no window 0x11$' <<<"$err"
err=$("$MIRVALO" -window-id "$(head -c 100000 /dev/zero | tr '\0' 9)z" 2>&1 >/dev/null)
check "a 100 KB bad id is echoed in a short line" [ "${#err}" -lt 200 ]
finish
