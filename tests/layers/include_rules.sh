#!/usr/bin/env bash
# The layers' include rules, followed through every chain of quoted
# includes (a header reached through another counts as included):
#  - the core includes nothing outside src/core;
#  - the X11 and Wayland shells never include each other's files;
#  - no file outside the core reaches the machinery behind presenting
#    (src/core/present/, all but the memory canvas every canvas derives from);
#  - what the Linux shells share includes no shell, but for the main that
#    picks one.
# Usage: include_rules.sh SOURCE_ROOT
set -u
root=${1:?usage: include_rules.sh SOURCE_ROOT}
cd "$root/src" || exit 2

mapfile -t files < <(find . \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -printf '%P\n' | sort)

# Each file's quoted includes, resolved the compiler's way: beside the file
# first, then from src/; anything else is a system header or protocol glue.
declare -A direct
while IFS= read -r line; do
  file=${line%%:*}
  name=${line#*:}
  name=${name#*\"}
  name=${name%%\"*}
  dir=${file%/*}
  if [ -f "$dir/$name" ]; then
    direct[$file]+="$dir/$name "
  elif [ -f "$name" ]; then
    direct[$file]+="$name "
  fi
done < <(grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}")

# Every file a file reaches, each with the chain that reaches it.
declare -A via
reach() {
  local start=$1 next f
  via=([$start]=$start)
  local queue=("$start")
  while [ ${#queue[@]} -gt 0 ]; do
    f=${queue[0]}
    queue=("${queue[@]:1}")
    for next in ${direct[$f]:-}; do
      [ -n "${via[$next]:-}" ] && continue
      via[$next]="${via[$f]} -> $next"
      queue+=("$next")
    done
  done
}

faults=0
fault() {
  echo "$1: ${via[$2]}"
  faults=$((faults + 1))
}

for f in "${files[@]}"; do
  reach "$f"
  for g in "${!via[@]}"; do
    [ "$g" = "$f" ] && continue
    case $f in
      core/*)
        case $g in core/*) ;; *) fault "the core reaches outside itself" "$g" ;; esac ;;
      *)
        case $g in
          core/present/memory_canvas.h) ;;
          core/present/*) fault "the presenting machinery is reached from outside the core" "$g" ;;
        esac ;;
    esac
    case $f:$g in
      x11/*:wayland/*) fault "X11 reaches Wayland" "$g" ;;
      wayland/*:x11/*) fault "Wayland reaches X11" "$g" ;;
      linux/main.cpp:*) ;;
      linux/*:x11/* | linux/*:wayland/* | linux/*:win32/*) fault "shared Linux code reaches a shell" "$g" ;;
      cairo/*:x11/* | cairo/*:wayland/* | cairo/*:linux/*) fault "the Cairo side reaches a shell" "$g" ;;
    esac
  done
done

if [ $faults -gt 0 ]; then
  echo "$faults include(s) break the layers' rules"
  exit 1
fi
echo "the include rules hold for ${#files[@]} files"
