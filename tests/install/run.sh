#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, installed as a user would install them, on a fresh minimal Debian 12:
#   1. builds the packages velmor and velmor-cli (scripts/package) and runs the validators on
#      them: lintian --pedantic (no error, no warning, no hardening tag), desktop-file-validate,
#      appstreamcli validate --pedantic, man --warnings on every manual page;
#   2. makes a minimal Debian 12 root with debootstrap, from the mirror this machine's apt
#      sources name, installs velmor-cli alone there with apt-get, which has to find every
#      runtime dependency by itself (recommended packages are left out), and checks that no
#      Qt library came with it; then installs velmor;
#   3. checks inside that root that velmor-cli solves a few lines, and that velmor shows its
#      window "Quadratische Gleichung" with its icon on a virtual display (Xvfb) and ends
#      with exit code 0 on SIGTERM, and that its field menu is German, under C settings too.
# Everything it mounts or starts is undone when it ends, also on failure or Ctrl-C.
#
#   bash tests/install/run.sh [BUILD_DIR]   (as root; BUILD_DIR defaults to build-package,
#                                           CI passes the build it has tested: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-package}

# The fresh root (tests/install/fresh_root.sh), in a mount namespace of our own.
source tests/install/fresh_root.sh
fresh_root_isolate "$0" "$@"

work=""
root=""
xvfb_pid=""
velmor_pid=""

step() { echo "== install test: $*"; }
fail() { echo "install test: FAILED: $*" >&2; exit 1; }

cleanup() {
  local rc=$?
  trap '' INT TERM HUP
  set +e
  [ -n "$velmor_pid" ] && kill -KILL "$velmor_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  fresh_root_release "$root" "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

in_root() { fresh_root_run "$root" "$@"; }

# ---- 1. the package and its validators ----

step "tools"
bash scripts/install-deps --install-test

step "building the packages in $build"
bash scripts/package "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target velmor_end_driver >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb_gui="$build/velmor_${version}_${arch}.deb"
deb_cli="$build/velmor-cli_${version}_${arch}.deb"
for deb in "$deb_gui" "$deb_cli"; do
  [ -f "$deb" ] || fail "no package at $deb"
done
for debug in velmor-dbgsym velmor-cli-dbgsym; do
  [ -f "$build/${debug}_${version}_${arch}.ddeb" ] || fail "no debug symbols package $debug"
done

work=$(mktemp -d /var/tmp/velmor-install-test.XXXXXX)
step "validators on $(basename "$deb_gui") and $(basename "$deb_cli")"
dpkg-deb -x "$deb_gui" "$work/contents"
dpkg-deb -x "$deb_cli" "$work/contents"
desktop-file-validate "$work/contents/usr/share/applications/de.velmor.Velmor.desktop"
appstreamcli validate --pedantic --no-net "$work/contents/usr/share/metainfo/de.velmor.Velmor.metainfo.xml"
for page in "$work"/contents/usr/share/man/man1/*.1.gz "$work"/contents/usr/share/man/de/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man $page"
  [ -z "$warnings" ] || fail "man --warnings on ${page#"$work/contents"}: $warnings"
done
lintian_status=0
lintian_report=$(lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$deb_gui" "$deb_cli" 2>&1) \
  || lintian_status=$?
grep -v "running with root privileges" <<<"$lintian_report" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
! grep -q "hardening-" <<<"$lintian_report" || fail "lintian reports a hardening tag"
# velmor-cli needs the C and C++ libraries only.
cli_depends=$(dpkg-deb -f "$deb_cli" Depends)
echo "velmor-cli Depends: $cli_depends"
echo "velmor Depends: $(dpkg-deb -f "$deb_gui" Depends)"
! grep -qiE 'qt|font' <<<"$cli_depends" || fail "velmor-cli depends on more than the C and C++ libraries"

# ---- 2. a fresh Debian 12 with the package ----

root="$work/root"
fresh_root_make "$root" "$work/debootstrap.log"

step "apt-get install ./$(basename "$deb_cli") alone in the fresh root"
cp "$deb_cli" "$deb_gui" "$root/tmp/"
in_root apt-get update -qq
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb_cli")" >"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log" >&2; fail "apt-get install velmor-cli"; }
qt_packages=$(in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" && $2 ~ /qt/ { print $2 }')
[ -z "$qt_packages" ] || fail "installing velmor-cli brought Qt packages: $qt_packages"
! ls "$root"/usr/lib/*/libQt6* >/dev/null 2>&1 || fail "installing velmor-cli brought Qt libraries"
for f in /usr/bin/velmor-cli /usr/share/man/man1/velmor-cli.1.gz /usr/share/man/de/man1/velmor-cli.1.gz \
         /usr/share/doc/velmor-cli/copyright /usr/share/doc/velmor-cli/changelog.gz; do
  [ -f "$root$f" ] || fail "$f is not installed"
done

step "velmor-cli without the window"
tab=$'\t'
input="1${tab}-3${tab}2
0${tab}${tab}
1${tab}abc${tab}2
1${tab}2${tab}1
1${tab}0${tab}1"
expected="ok${tab}0,2500${tab}2,0000${tab}1,0000${tab}genau 2 Lösungen
hint${tab}a muss ungleich Null sein!
error${tab}'abc' ist kein gültiger Fließkommawert.
ok${tab}0,0000${tab}-1,0000${tab}-1,0000${tab}genau 1 Lösung (doppelte Nullstelle!)
ok${tab}-1,0000${tab}${tab}${tab}keine Lösung"
actual=$(in_root velmor-cli solve --separator , <<<"$input")
[ "$actual" = "$expected" ] || fail "velmor-cli solve answered
$actual
instead of
$expected"
actual=$(in_root velmor-cli read <<<"1.5")
[ "$actual" = "ok${tab}3fffc000000000000000" ] || fail "velmor-cli read 1.5 answered '$actual'"

step "apt-get install ./$(basename "$deb_gui") in the fresh root"
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb_gui")" >"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log" >&2; fail "apt-get install velmor"; }
for f in /usr/share/applications/de.velmor.Velmor.desktop /usr/share/metainfo/de.velmor.Velmor.metainfo.xml \
         /usr/share/icons/hicolor/32x32/apps/de.velmor.Velmor.png /usr/share/man/man1/velmor.1.gz \
         /usr/share/man/de/man1/velmor.1.gz /usr/share/doc/velmor/copyright; do
  [ -f "$root$f" ] || fail "$f is not installed"
done

# ---- 3. the programs in the fresh root ----

step "velmor on a virtual display"
# Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
for _ in $(seq 100); do
  display_number=$(tr -dc 0-9 <"$work/display")
  [ -n "$display_number" ] && break
  sleep 0.2
done
[ -n "$display_number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
  XDG_RUNTIME_DIR=/tmp/runtime /usr/bin/velmor >"$work/velmor.log" 2>&1 &
velmor_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quadratische Gleichung"/ { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$velmor_pid" 2>/dev/null || fail "velmor ended before its window showed: $(cat "$work/velmor.log")"
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled \"Quadratische Gleichung\" within 20 seconds"
icon=$(xprop -len 1000000 -id "$window" _NET_WM_ICON)
grep -q "Icon (32 x 32)" <<<"$icon" || fail "the window has no 32 x 32 icon in _NET_WM_ICON: $(head -c 300 <<<"$icon")"
kill -TERM "$velmor_pid"
status=0
wait "$velmor_pid" || status=$?
velmor_pid=""
[ "$status" -eq 0 ] || fail "velmor ended with exit code $status on SIGTERM: $(cat "$work/velmor.log")"

step "velmor's field menu under C settings: German all the same"
# The test driver (a Qt plugin of the build) opens field a's menu, notes its captions and
# clicks "Ende"; the captions are Qt's own, from the translation the package depends on.
mkdir -p "$root/tmp/plugins/generic"
cp "$build/tests/ui/plugins/generic/libvelmor_end_driver.so" "$root/tmp/plugins/generic/"
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
  XDG_RUNTIME_DIR=/tmp/runtime QT_PLUGIN_PATH=/tmp/plugins QT_QPA_GENERIC_PLUGINS=velmorenddriver:menu \
  VELMOR_END_DRIVER_LOG=/tmp/menu.log timeout 30 /usr/bin/velmor >"$work/velmor-menu.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "velmor ended with $status while its field menu was read: $(cat "$work/velmor-menu.log")"
menu=$(cat "$root/tmp/menu.log" 2>/dev/null || true)
grep -qxF "&Kopieren${tab}Strg+C" <<<"$menu" && grep -qxF "Einf&ügen${tab}Strg+V" <<<"$menu" \
  || fail "the field menu is not German: $menu"
! grep -q "Ctrl\|Copy\|Paste" <<<"$menu" || fail "English left in the field menu: $menu"

step "passed: velmor-cli installed alone without Qt and answers; velmor installed beside it shows its window with its icon, a German field menu, and ends with 0"
