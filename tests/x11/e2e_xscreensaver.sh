# The installed files with the real XScreenSaver: its daemon runs the hack
# under the name it is listed with and ends it without a trace, its
# settings program draws the hack in its preview and opens the manual page.
# XScreenSaver refuses to run as root, so its programs run as "nobody".
# Usage: bash e2e_xscreensaver.sh MIRVALO DIAL_PROBE BUILD_DIR CMAKE
source "$(dirname "$0")/lib.sh"
BUILD_DIR="$3"
CMAKE="$4"
need xscreensaver xscreensaver-command xscreensaver-settings setpriv unshare man readelf xwininfo
[ "$(id -u)" -eq 0 ] || skip "running XScreenSaver as another user needs root"
start_xvfb 1024x768
chmod 755 "$WORK"

# What `cmake --install` puts where.
STAGE="$WORK/stage"
DESTDIR="$STAGE" "$CMAKE" --install "$BUILD_DIR" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; fail "cmake --install"; finish; }
PREFIX=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$BUILD_DIR/CMakeCache.txt")
HACK_DIR="$STAGE/usr/libexec/xscreensaver"
CONFIG_DIR="$STAGE/usr/share/xscreensaver/config"
for file in "$STAGE$PREFIX/bin/mirvalo" "$STAGE$PREFIX/bin/mirvalo-render" "$HACK_DIR/mirvalo"; do
  check "installed: ${file#"$STAGE"}" [ -x "$file" ]
  check "stripped: ${file#"$STAGE"}" \
    eval "! readelf -S '$file' 2>/dev/null | grep -Eq '\.symtab|\.debug_'"
done
hack_links_to_program() {
  [ -L "$HACK_DIR/mirvalo" ] &&
    [ "$(readlink -f "$HACK_DIR/mirvalo")" = "$(readlink -f "$STAGE$PREFIX/bin/mirvalo")" ]
}
check "the hack is a link to the program, not a second copy" hack_links_to_program
check "the description where XScreenSaver reads it" [ -f "$CONFIG_DIR/mirvalo.xml" ]
check "the description's label" grep -q '<screensaver name="mirvalo" _label="Mirvalo Analogue">' \
  "$CONFIG_DIR/mirvalo.xml"
check "man finds the manual page in section 6" \
  eval "MANPATH='$STAGE$PREFIX/share/man' man -w mirvalo | grep -q 'man6/mirvalo\.6'"

# A user of XScreenSaver, with the hack listed under its name.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/bin"
cat >"$HOME_DIR/.xscreensaver" <<'SETTINGS'
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
mode:		one
selected:	0
programs:							      \
  "Mirvalo Analogue"	mirvalo --root				    \n
SETTINGS
# The settings dialog's "Documentation..." goes to xdg-open; this one notes
# what it was asked to open.
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$HOME_DIR" >"$HOME_DIR/bin/xdg-open"
chmod 755 "$HOME_DIR/bin/xdg-open"
chown -R nobody "$HOME_DIR"
USER_ENV=(env -i DISPLAY="$DISPLAY" HOME="$HOME_DIR"
  PATH="$HACK_DIR:$HOME_DIR/bin:$STAGE$PREFIX/bin:/usr/local/bin:/usr/bin:/bin"
  setpriv --reuid=nobody --regid=nogroup --clear-groups)
as_user() { "${USER_ENV[@]}" "$@"; }
# This test's hacks: other users of "nobody" may run their own.
hacks_running() {
  local pid
  for pid in $(pgrep -u nobody -x mirvalo); do
    [[ "$(readlink "/proc/$pid/exe")" == "$STAGE"/* ]] && return 0
  done
  return 1
}

(exec "${USER_ENV[@]}" xscreensaver -no-splash >"$WORK/daemon.log" 2>&1) &
DAEMON_PID=$!
STARTED+=($DAEMON_PID)
wait_until 10 as_user xscreensaver-command -time >/dev/null 2>&1 || fail "the daemon answers"

# The daemon: the hack, full screen, from XScreenSaver's own directory,
# where it is a link to the one program (the kernel names the program the
# link leads to).
as_user xscreensaver-command -select 1 >/dev/null 2>&1
check "the daemon starts the hack" wait_until 10 hacks_running
hack_is_installed_one() {
  local pid
  for pid in $(pgrep -u nobody -x mirvalo); do
    [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$HACK_DIR/mirvalo")" ] && return 0
  done
  return 1
}
check "the hack is the one in XScreenSaver's directory" hack_is_installed_one
check "the clock is drawn on the whole screen" wait_until 10 clock_drawn 0 0 1024 768
as_user xscreensaver-command -deactivate >/dev/null 2>&1
check "deactivated, no hack is left" wait_until 10 eval '! hacks_running'
check "and the daemon goes on" kill -0 "$DAEMON_PID"

# The settings program: its preview, its dialog, the manual.
# It reads descriptions from one fixed directory only: in a mount namespace
# of its own, the staged one stands there.
unshare -m sh -c 'mount --bind "$1" /usr/share/xscreensaver/config && shift && exec "$@"' \
  sh "$CONFIG_DIR" "${USER_ENV[@]}" xscreensaver-settings >"$WORK/settings.log" 2>&1 &
SETTINGS_PID=$!
STARTED+=($SETTINGS_PID)
preview_geometry() {  # LEFT TOP WIDTH HEIGHT of the preview, in the root window
  xwininfo -name "XScreenSaver Settings Preview" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {if (w) print x, y, w, h; else exit 1}'
}
if wait_until 20 preview_geometry >/dev/null && wait_until 10 hacks_running; then
  read -r px py pw ph < <(preview_geometry)
  # The hub, silver at the preview's centre: the numerals and the date
  # panel of so small a window may lie over the hour marks.
  check "the preview (${pw}x${ph}) draws the clock" \
    wait_until 10 hub_is "$px" "$py" "$pw" "$ph" "$SILVER"
else
  fail "the settings program shows no preview of the hack"
  cat "$WORK/settings.log"; xwininfo -root -tree | grep -i xscreensaver
  finish
fi
# The settings program calls the hack by the name it is listed under, in
# its window's title and in the title of the hack's own dialog.
titled() { xdotool search --onlyvisible --name '^XScreenSaver: Mirvalo Analogue Settings$' 2>/dev/null; }
check "the settings window is titled with the hack's name" wait_until 5 eval 'titled >/dev/null'
main_window=$(titled | head -n1)
# "Settings..." sits under the preview's right half.
xdotool mousemove $((px + pw * 3 / 4)) $((py + ph + 145)) click 1
dialog_window() { titled | grep -vx "$main_window" | head -n1; }
if check "the hack's dialog opens, titled with its name" wait_until 10 eval 'dialog_window >/dev/null'; then
  dialog=$(dialog_window)
  xdotool windowmove "$dialog" 100 100
  sleep 0.5
  read -r dialog_w dialog_h < <(xwininfo -id "$dialog" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
  # "Documentation..." is the button above the dialog's Save button.
  xdotool mousemove $((100 + dialog_w - 93)) $((100 + dialog_h - 59)) click 1
  check "Documentation... opens the manual page" \
    wait_until 10 grep -qx 'man:mirvalo' "$HOME_DIR/opened"
fi
kill "$SETTINGS_PID"
check "the settings program gone, no hack is left" wait_until 10 eval '! hacks_running'
finish
