#!/usr/bin/env bash
# Makes the Wine prefix that the end-to-end tests share, once per build,
# through scripts/wine-run, as a user's prefix is made (Wine places its
# windows itself, fonts stand in for Verdana), and beside that:
#  - a crash shows no debugger dialog that would wait for a click;
#  - web addresses are not handed to a browser: the handler writes the
#    address it was given to C:\opened-address.txt for the tests to read.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wine_run="$(dirname "$0")/../../../scripts/wine-run"
# Made again whenever this script or wine-run changes.
stamp=$(cat "$0" "$wine_run" | sha256sum | cut -d' ' -f1)
[ "$(cat "$prefix/.mirvalo-ready" 2>/dev/null)" = "$stamp" ] && exit 0

# step COMMAND...: run again, after Wine's server has gone, when it fails
# (a Wine program started on a loaded machine now and then does, silently);
# named when it fails three times.
step() {
  local attempt
  for attempt in 1 2 3; do
    "$@" >/dev/null && return 0
    wineserver -w
  done
  echo "prepare_prefix: failed three times: $*" >&2
  return 1
}

wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix"
# wine-run makes the prefix, again if its first start fails.
step "$wine_run" cmd /c exit
step wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
for scheme in http https; do
  step wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve \
    /d 'C:\windows\system32\cmd.exe /c echo %1> C:\opened-address.txt' /f
done
wineserver -w
echo "$stamp" >"$prefix/.mirvalo-ready"
