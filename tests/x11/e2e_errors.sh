# An error in a handler is reported and survived. With every allocation of
# 8 MiB or more refused (a library preloaded for the test, as if memory
# were short), the saver cannot make the images for a monitor that grows
# to 2048x1536. It says so in one line on standard error, named after the
# application, and goes on running: the clock comes back when the monitor
# shrinks again, and Esc still ends it with exit code 0.
# Run as: bash e2e_errors.sh MIRVALO DIAL_PROBE FAILING_ALLOCATOR
source "$(dirname "$0")/lib.sh"
FAILING_ALLOCATOR="$3"
start_xorg_dummy

xrandr --output DUMMY0 --mode 1024x768
MIRVALO_FAIL_ALLOCATIONS_FROM=$((8 << 20)) LD_PRELOAD="$FAILING_ALLOCATOR" start_saver /S
check "the clock is drawn at 1024x768" wait_until 10 clock_drawn 0 0 1024 768

xrandr --output DUMMY0 --mode 2048x1536
error_reported() { grep -q '^Mirvalo Analogue: .*2048x1536' "$WORK/saver.log"; }
check "the failed image is reported in one line named after the application" \
  wait_until 10 error_reported
sleep 1
check "the saver keeps running" saver_running

xrandr --output DUMMY0 --mode 1024x768
check "the clock is drawn again when the monitor shrinks back" \
  wait_until 10 clock_drawn 0 0 1024 768
xdotool key Escape
expect_saver_exit "Esc after the error"
finish
