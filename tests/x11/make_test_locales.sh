#!/usr/bin/env bash
# Compiles the locales that the locale-name tests read into a directory of
# the build's own (used through LOCPATH), so that the tests need no
# locales installed on the machine. Without localedef the tests skip.
set -euo pipefail
dir="$1"
command -v localedef >/dev/null || exit 0
mkdir -p "$dir"
for locale in cs_CZ:UTF-8 fi_FI:UTF-8 de_DE:ISO-8859-1 de_DE:UTF-8 en_US:UTF-8 ja_JP:UTF-8 \
  zh_CN:UTF-8 ar_EG:UTF-8; do
  name="${locale%%:*}" charset="${locale#*:}"
  [ -d "$dir/$name.$charset" ] && continue
  # Built aside and moved in whole, so that a half-written locale never counts.
  localedef -i "$name" -f "$charset" "$dir/.tmp-$name.$charset" 2>/dev/null || true
  [ -d "$dir/.tmp-$name.$charset" ] && mv "$dir/.tmp-$name.$charset" "$dir/$name.$charset"
done
exit 0
