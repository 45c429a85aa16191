# Two X screens joined by Xinerama (where RandR gives way): the saver
# takes the Xinerama heads as its monitors.
source "$(dirname "$0")/lib.sh"
start_xorg '
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "Xinerama" "on"
EndSection
Section "Monitor"
  Identifier "monitor0"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Monitor"
  Identifier "monitor1"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "m640" 25.175 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Device"
  Identifier "card0"
  Driver "dummy"
  VideoRam 32000
EndSection
Section "Device"
  Identifier "card1"
  Driver "dummy"
  VideoRam 32000
EndSection
Section "Screen"
  Identifier "screen0"
  Device "card0"
  Monitor "monitor0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "800x600"
    Virtual 800 600
  EndSubSection
EndSection
Section "Screen"
  Identifier "screen1"
  Device "card1"
  Monitor "monitor1"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "m640"
    Virtual 640 480
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen 0 "screen0"
  Screen 1 "screen1" RightOf "screen0"
EndSection'
xdpyinfo -queryExtensions | grep XINERAMA >/dev/null || skip "the server has no Xinerama"

start_saver /S
check "a clock on the first head" wait_until 10 clock_drawn 0 0 800 600
check "a clock of its own size on the second" wait_until 10 clock_drawn 800 0 640 480
check "one window per head" [ "$(saver_windows)" = 2 ]
xdotool mousemove 1100 200 key Escape
expect_saver_exit "Esc"
check "Esc removes both windows" [ "$(saver_windows)" = 0 ]
finish
