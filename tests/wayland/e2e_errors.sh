# What "/S" says when WAYLAND_DISPLAY names no compositor and there is no
# X display to fall back on: one line naming what it found there.
COMPOSITOR=none
source "$(dirname "$0")/lib.sh"

# says_once WHAT PATTERN: the saver, started with WAYLAND_DISPLAY as set,
# ends at once with exit code 1 and this one line.
says_once() {
  local rc lines said=$2
  timeout 10 "$MIRVALO" /S >"$WORK/saver.log" 2>&1
  rc=$?
  lines=$(wc -l <"$WORK/saver.log")
  check "$1: exit code 1" [ "$rc" = 1 ]
  check "$1: one line naming it" eval '[ "$lines" = 1 ] && grep -qF "$said" "$WORK/saver.log"'
  check "$1: not the X display's line" eval '! grep -q "DISPLAY is not set" "$WORK/saver.log"'
  [ "$rc" = 1 ] && [ "$lines" = 1 ] || cat "$WORK/saver.log"
}

# The saver's own runtime directory, where a socket's bare name leads.
run=$XDG_RUNTIME_DIR
export WAYLAND_DISPLAY=wayland-none
says_once "no socket" "no Wayland compositor at $run/wayland-none"
touch "$run/wayland-file"
WAYLAND_DISPLAY=wayland-file says_once "a regular file" "$run/wayland-file is not a socket"
mkdir "$RUNDIR/wayland-dir"
WAYLAND_DISPLAY=$RUNDIR/wayland-dir says_once "a directory, by its path" "$RUNDIR/wayland-dir is not a socket"
finish
