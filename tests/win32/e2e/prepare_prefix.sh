#!/usr/bin/env bash
# Makes the Wine prefix that the end-to-end tests share, once per build:
#  - Verdana is not on Debian: Wine replaces it by DejaVu Sans, which
#    keeps the layout close;
#  - the tests run without a window manager, so Wine must place and size
#    windows itself rather than leave a maximised window to a manager
#    that is not there;
#  - a crash shows no debugger dialog that would wait for a click;
#  - web addresses are not handed to a browser: the handler writes the
#    address it was given to C:\opened-address.txt for the tests to read.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Made again whenever this script changes.
stamp=$(sha256sum "$0" | cut -d' ' -f1)
[ "$(cat "$prefix/.mirvalo-ready" 2>/dev/null)" = "$stamp" ] && exit 0

wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix"
# wine-run makes the prefix, again if its first start fails.
"$(dirname "$0")/../../../scripts/wine-run" cmd /c exit
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /d 'DejaVu Sans' /f >/dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
for scheme in http https; do
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve \
    /d 'C:\windows\system32\cmd.exe /c echo %1> C:\opened-address.txt' /f >/dev/null
done
wineserver -w
echo "$stamp" >"$prefix/.mirvalo-ready"
