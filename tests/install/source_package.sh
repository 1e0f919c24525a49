#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The source release, built the Debian way on a fresh minimal Debian 12:
#   1. makes the source release (scripts/package source) twice, in two folders, under two
#      time zones and umasks, and compares the two byte for byte;
#   2. checks that debian/copyright gives every file of the tarball the licence that the
#      file's own SPDX lines (or .reuse/dep5) give it (check_copyright.py);
#   3. on a fresh Debian 12 root (tests/install/fresh_root.sh), with no git: unpacks the .dsc,
#      installs its build dependencies with mk-build-deps, builds it as a user who is not
#      root with dpkg-buildpackage -us -uc (its tests run, but not the long ones and not those
#      that need a display), checks that the manual pages and the metainfo carry the
#      release's date, runs lintian --pedantic on the .changes (no error, no warning), and
#      runs the autopkgtests with the null runner;
#   4. lists the packages with their sizes.
# Everything it mounts is undone when it ends, also on failure or Ctrl-C.
#
#   bash tests/install/source_package.sh   (as root; the build runs $(nproc) jobs, or
#                                          VELMOR_BUILD_JOBS)
set -euo pipefail
cd "$(dirname "$0")/../.."

source tests/install/fresh_root.sh
fresh_root_isolate "$0" "$@"

work=""
root=""
step() { echo "== source package: $*"; }
fail() { echo "source package: FAILED: $*" >&2; exit 1; }
cleanup() {
  local rc=$?
  trap '' INT TERM HUP
  set +e
  fresh_root_release "$root" "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
in_root() { fresh_root_run "$root" "$@"; }
# As the user "builder", in /build.
as_builder() { in_root runuser -u builder -- env HOME=/build "$@"; }

bash scripts/install-deps --install-test
started=$(date +%s)
work=$(mktemp -d /var/tmp/velmor-source-package.XXXXXX)

# ---- 1. the source release, twice ----

step "the source release, made twice"
(umask 022; export TZ=UTC; bash scripts/package source "$work/one" >/dev/null)
sleep 1
(umask 002; export TZ=Pacific/Auckland; bash scripts/package source "$work/second-place/out" >/dev/null)
dsc=$(cd "$work/one" && ls -- *.dsc)
for file in $(cd "$work/one" && ls); do
  cmp "$work/one/$file" "$work/second-place/out/$file" || fail "$file differs between two makings"
done
[ "$(ls "$work/one")" = "$(ls "$work/second-place/out")" ] || fail "the two makings wrote different files"
version=$(sed -n 's/^Version: //p' "$work/one/$dsc")
upstream=${version%-*}
orig="$work/one/velmor_$upstream.orig.tar.xz"
echo "equal: $(cd "$work/one" && ls | tr '\n' ' ')"

# ---- 2. debian/copyright against the files' own licences ----

step "debian/copyright against reuse"
mkdir "$work/tree"
tar -xf "$orig" -C "$work/tree"
python3 tests/install/check_copyright.py "$work/tree/velmor-$upstream" packaging/debian/copyright
python3 tests/install/check_copyright.py . packaging/debian/copyright packaging/debian=debian

# ---- 3. built and tested on a fresh Debian 12 ----

root="$work/root"
fresh_root_make "$root" "$work/debootstrap.log"
step "the build tools"
in_root apt-get update -qq
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  build-essential devscripts equivs lintian autopkgtest >"$work/apt.log" 2>&1 \
  || { tail -n 30 "$work/apt.log" >&2; fail "apt-get install of the build tools"; }
! in_root sh -c 'command -v git' >/dev/null || fail "git is in the fresh root; the build must do without it"
in_root useradd --home-dir /build --no-create-home builder
mkdir "$root/build"
cp "$work/one"/* "$root/build/"
in_root chown -R builder:builder /build

step "dpkg-source -x $dsc"
as_builder sh -c "cd /build && dpkg-source -x $dsc velmor-$upstream" >/dev/null

step "the build dependencies (mk-build-deps)"
in_root sh -c "cd /tmp && mk-build-deps --install --remove \
  --tool 'apt-get -y -qq --no-install-recommends -o Debug::pkgProblemResolver=yes' \
  /build/velmor-$upstream/debian/control" >"$work/build-deps.log" 2>&1 \
  || { tail -n 30 "$work/build-deps.log" >&2; fail "mk-build-deps"; }

step "dpkg-buildpackage -us -uc (as builder)"
build_started=$(date +%s)
as_builder sh -c "cd /build/velmor-$upstream && DEB_BUILD_OPTIONS=parallel=${VELMOR_BUILD_JOBS:-$(nproc)} dpkg-buildpackage -us -uc" \
  >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log" >&2; fail "dpkg-buildpackage"; }
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$work/build.log" || fail "the build ran no tests"
echo "built in $(( $(date +%s) - build_started )) s"
arch=$(in_root dpkg --print-architecture)
changes="/build/velmor_${version}_${arch}.changes"
for package in velmor velmor-cli velmor-dbgsym velmor-cli-dbgsym; do
  ls "$root/build/${package}_${version}_${arch}".*deb >/dev/null 2>&1 || fail "no package $package"
done

step "the release's date in the manual pages and the metainfo"
release_date=$(python3 packaging/releases.py CHANGELOG.md date)
mkdir "$work/contents"
for deb in "$root/build/velmor_${version}_${arch}.deb" "$root/build/velmor-cli_${version}_${arch}.deb"; do
  dpkg-deb -x "$deb" "$work/contents"
done
for page in "$work"/contents/usr/share/man/man1/*.1.gz "$work"/contents/usr/share/man/de/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH [^ ]* 1 $release_date " || fail "${page#"$work/contents"} is not dated $release_date: $(zcat "$page" | grep '^\.TH')"
done
grep -q "<release version=\"$upstream\" date=\"$release_date\"" \
  "$work/contents/usr/share/metainfo/de.velmor.Velmor.metainfo.xml" || fail "the metainfo's release is not dated $release_date"
echo "dated $release_date"

step "lintian --pedantic on $(basename "$changes")"
# One run shows every tag, the overridden ones with their reasons; lintian's own exit code
# would count the overridden warnings too when they are shown, so the tags are read instead.
lintian_report=$(as_builder lintian --pedantic --display-info --show-overrides --fail-on none \
                   --tag-display-limit 0 "$changes" 2>&1) || fail "lintian did not run: $lintian_report"
echo "$lintian_report"
! grep -qE '^[EW]: ' <<<"$lintian_report" || fail "lintian reports errors or warnings"

step "autopkgtest (null runner)"
in_root sh -c "autopkgtest --output-dir /build/autopkgtest $changes -- null" >"$work/autopkgtest.log" 2>&1 \
  || { tail -n 60 "$work/autopkgtest.log" >&2; fail "autopkgtest"; }
cat "$root/build/autopkgtest/summary"
for test in $(sed -n 's/^Tests: *//p' "$root/build/velmor-$upstream/debian/tests/control"); do
  grep -qE "^$test +PASS" "$root/build/autopkgtest/summary" || fail "autopkgtest $test did not pass"
done

step "the packages"
for deb in "$root"/build/*_"${version}"_*.*deb; do
  printf '%-40s %8s bytes, installed %s KiB\n' "$(basename "$deb")" "$(stat -c %s "$deb")" \
    "$(dpkg-deb -f "$deb" Installed-Size)"
done
for package in velmor velmor-cli; do
  echo "$package holds:"
  dpkg-deb -c "$root/build/${package}_${version}_${arch}.deb" | awk '$1 !~ /^d/ { print "  " $6, $7, $8 }'
done
echo "velmor Depends: $(dpkg-deb -f "$root/build/velmor_${version}_${arch}.deb" Depends)"
echo "velmor Recommends: $(dpkg-deb -f "$root/build/velmor_${version}_${arch}.deb" Recommends)"
step "passed in $(( $(date +%s) - started )) s: the source release twice the same, built on a fresh Debian 12 without git, lintian pedantic clean, autopkgtest passed"
