#!/usr/bin/env bash
# Compiles the locales that the locale-name tests read into a directory
# (used through LOCPATH), so that the tests need no locales installed on
# the machine. Build trees share the directory: a locale is compiled once
# per machine and C library. Without localedef the tests skip.
set -euo pipefail
dir="$1"
command -v localedef >/dev/null || exit 0
mkdir -p "$dir"
exec 9>"$dir/.lock"
flock 9
compile() {  # NAME:CHARSET
  local name="${1%%:*}" charset="${1#*:}" aside
  [ -d "$dir/$name.$charset" ] && return 0
  # Built aside and moved in whole, so that a half-written locale never counts.
  aside=$(mktemp -d "$dir/.tmp-XXXXXX")
  localedef -i "$name" -f "$charset" "$aside/locale" 2>/dev/null || true
  [ -d "$aside/locale" ] && mv "$aside/locale" "$dir/$name.$charset"
  rm -rf "$aside"
}
export -f compile
export dir
printf '%s\n' cs_CZ:UTF-8 fi_FI:UTF-8 de_DE:ISO-8859-1 de_DE:UTF-8 en_US:UTF-8 ja_JP:UTF-8 \
  zh_CN:UTF-8 ar_EG:UTF-8 | xargs -P "$(nproc)" -I{} bash -c 'compile {}'
exit 0
