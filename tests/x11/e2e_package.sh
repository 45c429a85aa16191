# The Debian package as a user meets it: scripts/package builds it (and
# fails on any lintian error or warning), a second build of the same tree
# in another directory gives the same bytes, apt-get installs it, the
# installed programs run, apt-get purge removes it, and nothing of it is
# left.
# apt-get works on a copy-on-write view of this machine's root (an overlay
# in a mount namespace of the test's own), so the machine itself is left as
# it was, whether or not it had the package installed before.
# Usage: bash e2e_package.sh - DIAL_PROBE SOURCE_DIR PACKAGE_BUILD_DIR
if [ -z "${MIRVALO_PACKAGE_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package with apt-get needs root"; exit 77; }
  command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }
  MIRVALO_PACKAGE_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
SOURCE_DIR="$3"
BUILD_DIR="$4"
need apt-get dpkg-deb dpkg-parsechangelog chroot lintian readelf cmp Xvfb identify

# Twice, from two build directories: only the build path and the time
# differ, and neither may reach the packages.
for run in 1 2; do
  "$SOURCE_DIR/scripts/package" --linux-only --build "$BUILD_DIR/$run" "$WORK/out$run" \
    >"$WORK/package$run.log" 2>&1 || { tail -n 30 "$WORK/package$run.log"; fail "scripts/package ($run)"; finish; }
done
arch=$(dpkg --print-architecture)
debs=("$WORK"/out1/mirvalo_*_"$arch".deb)
check "one package, named mirvalo_<version>_<arch>.deb" [ ${#debs[@]} = 1 -a -f "${debs[0]}" ]
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
check "the version is the changelog's" \
  [ "$version" = "$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version)" ]
for file in "mirvalo_${version}_$arch.deb" "mirvalo-dbgsym_${version}_$arch.deb" \
            "mirvalo_$version.dsc" "mirvalo_$version.tar.xz"; do
  check "built twice, $file is the same" cmp "$WORK/out1/$file" "$WORK/out2/$file"
done
check "lintian found no error and no warning" eval "! grep -Eq '^[EW]: ' '$WORK/package1.log'"
grep -E '^[EWIPX]: ' "$WORK/package1.log"
check "the font the clock falls back to is a dependency" \
  eval "dpkg-deb -f '$deb' Depends | grep -q 'fonts-dejavu-core'"
check "xdg-utils is only suggested" \
  eval "dpkg-deb -f '$deb' Suggests | grep -q xdg-utils && ! dpkg-deb -f '$deb' Depends Recommends | grep -q xdg-utils"
check "the hack is a link to the one program" \
  eval "dpkg-deb -c '$deb' | grep -q ' ./usr/libexec/xscreensaver/mirvalo -> ../../bin/mirvalo\$'"
dpkg-deb -x "$deb" "$WORK/contents-x"
for program in usr/bin/mirvalo usr/bin/mirvalo-render; do
  check "$program is stripped, without .comment" \
    eval "! readelf -S '$WORK/contents-x/$program' | grep -Eq '\.(symtab|comment|debug_info)'"
done

# This machine's root, with whatever the test changes kept in memory.
LAYER="$WORK/layer" ROOT="$WORK/root"
mkdir -p "$LAYER" "$ROOT"
# Nothing that the test started may hold the view, and no removal of the
# work directory may reach through it into the machine's /dev.
leave_view() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  STARTED=()
  umount -R -l "$ROOT" 2>/dev/null
  umount -l "$LAYER" 2>/dev/null
}
AT_EXIT+=(leave_view)
mount -t tmpfs tmpfs "$LAYER" && mkdir "$LAYER/upper" "$LAYER/work" &&
  mount -t overlay overlay -o "lowerdir=/,upperdir=$LAYER/upper,workdir=$LAYER/work" "$ROOT" ||
  skip "no overlay file system over the root"
for dir in proc sys dev; do mount --rbind "/$dir" "$ROOT/$dir" || skip "cannot mount /$dir in the view"; done
mkdir -p "$ROOT/tmp/package"
cp "$deb" "$ROOT/tmp/package/"
in_root() { chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DISPLAY="${DISPLAY:-}" "$@"; }
apt() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o Dpkg::Use-Pty=0 "$@" >>"$WORK/apt.log" 2>&1; }
known() { in_root dpkg -s mirvalo >/dev/null 2>&1; }

# Start from a machine without it.
if known; then
  echo "note: this machine has mirvalo $(in_root dpkg-query -W -f='${Version}' mirvalo); purged in the test's view only"
  apt purge mirvalo || { cat "$WORK/apt.log"; fail "purging the machine's own mirvalo"; finish; }
fi
# Which of the package's paths stand there before it comes.
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep . | sort >"$WORK/contents"
while read -r path; do [ -e "$ROOT$path" ] && echo "$path"; done <"$WORK/contents" >"$WORK/there-before"

# Installed with apt, its dependencies already there.
check "apt-get installs it" apt install "/tmp/package/${deb##*/}"
known || { cat "$WORK/apt.log"; fail "the package is not installed"; finish; }
in_root dpkg -L mirvalo | grep -vx '/\.' | sort >"$WORK/files"
check "dpkg lists what the package holds" diff "$WORK/contents" "$WORK/files"
for file in /usr/bin/mirvalo /usr/bin/mirvalo-render /usr/libexec/xscreensaver/mirvalo \
            /usr/share/xscreensaver/config/mirvalo.xml /usr/share/man/man6/mirvalo.6.gz \
            /usr/share/man/man1/mirvalo-render.1.gz /usr/share/doc/mirvalo/copyright; do
  check "installed: $file" grep -qx "$file" "$WORK/files"
done
check "mirvalo --version names the package's version" \
  eval "in_root mirvalo --version | grep -qF '$version'"
check "man finds the manual page" eval "in_root man -w mirvalo | grep -qx /usr/share/man/man6/mirvalo.6.gz"
in_root mirvalo-render --size 320x200 --time 10:08:30 --out /tmp/package/clock.png >/dev/null
check "mirvalo-render draws a PNG" \
  [ "$(identify -format %m%wx%h "$ROOT/tmp/package/clock.png" 2>/dev/null)" = PNG320x200 ]

# The hack from XScreenSaver's directory, drawing a preview-sized screen.
start_xvfb 320x200
printf '#!/bin/sh\nexec chroot "%s" "$@"\n' "$ROOT" >"$WORK/in-root"
chmod 755 "$WORK/in-root"
MIRVALO="$WORK/in-root"
start_saver /usr/libexec/xscreensaver/mirvalo -root
check "the installed hack draws the clock in a 320x200 preview" wait_until 10 clock_drawn 0 0 320 200
saver_running || cat "$WORK/saver.log"
kill "$SAVER_PID" 2>/dev/null

# Purged: no file of it left, no directory that it brought, no record of it.
check "apt-get purge removes it" apt purge mirvalo
check "dpkg knows it no more" eval '! known'
while read -r path; do [ -e "$ROOT$path" ] && echo "$path"; done <"$WORK/files" >"$WORK/there-after"
check "nothing of it is left" diff "$WORK/there-before" "$WORK/there-after"
# Nor anywhere else: of what the test's view changed, nothing is named after
# it (a character device there marks a file of the machine's own removed).
find "$LAYER/upper" -path "$LAYER/upper/tmp/package" -prune -o -name '*mirvalo*' ! -type c -print \
  >"$WORK/left"
check "no file named after it anywhere" [ ! -s "$WORK/left" ]
cat "$WORK/left"
finish
