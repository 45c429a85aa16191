# Two RandR monitors on Xorg's dummy driver: a window and a clock on each,
# one hold for both, a window that follows its monitor's size, a lower
# monitor covered, and a monitor that goes away ending the saver.
source "$(dirname "$0")/lib.sh"
start_xorg '
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 1536
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection'

monitors() { [ "$(xrandr --listmonitors | sed -n 1p)" = "Monitors: $1" ]; }
xrandr --newmode m800 40.00 800 840 968 1056 600 601 605 628
xrandr --newmode m640 25.175 640 656 752 800 480 490 492 525
xrandr --addmode DUMMY1 m800
xrandr --addmode DUMMY1 m640
xrandr --output DUMMY0 --mode 1024x768 --output DUMMY1 --mode m800 --right-of DUMMY0
wait_until 5 monitors 2 || skip "the dummy driver gave no second monitor"

start_saver /S
check "a clock on the first monitor" wait_until 10 clock_drawn 0 0 1024 768
check "a clock of its own size on the second" wait_until 10 clock_drawn 1024 0 800 600
check "one window per monitor" [ "$(saver_windows)" = 2 ]

xdotool mousemove 1500 200 click 5
check "a wheel notch on the second monitor holds its clock" \
  wait_until 3 hub_is 1024 0 800 600 "$GREEN"
check "and the first one's at its next tick" wait_until 3 hub_is 0 0 1024 768 "$GREEN"

xrandr --output DUMMY1 --mode m640
check "the second window follows its monitor's new size" \
  wait_until 10 clock_drawn 1024 0 640 480
check "the saver goes on" saver_running

xdotool key Escape
expect_saver_exit "Esc"
check "Esc removes the windows on both monitors" [ "$(saver_windows)" = 0 ]

# One monitor below the other: the lower one gets its own window.
xrandr --output DUMMY1 --mode m800 --pos 0x768
wait_until 5 eval 'xrandr --listmonitors | grep "800/.*x600/.*+0+768" >/dev/null'
start_saver /S
check "a clock on the lower monitor" wait_until 10 clock_drawn 0 768 800 600
check "and on the upper one" wait_until 10 clock_drawn 0 0 1024 768

xrandr --output DUMMY1 --off
expect_saver_exit "a monitor switched off"
finish
