#!/usr/bin/env bash
# mirvalo.scr runs alone: it imports only from the system's own libraries
# (no libstdc++, libgcc or winpthread DLL beside it) and is a GUI program.
set -euo pipefail
objdump=$1
scr=$2
headers=$("$objdump" -p "$scr")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program" >&2; exit 1; }
allowed='^(KERNEL32|USER32|GDI32|COMCTL32|SHELL32|ole32|msvcrt|ADVAPI32)\.dll$'
status=0
while read -r dll; do
  if ! grep -qiE "$allowed" <<<"$dll"; then
    echo "imports from $dll, which Windows does not provide" >&2
    status=1
  fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
exit $status
