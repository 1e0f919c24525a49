#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The packages of one commit are the same bytes however they are built: the last commit is
# checked out twice, into two folders of different names and depths, with build folders of
# different names, at two different times, and built under two different time zones and
# umasks; every .deb and .ddeb must be equal byte for byte.
# (Each build folder lies directly inside its source folder: Qt's moc includes the headers by
# paths relative to the build folder, and those paths reach the debug information.)
#
#   bash tests/install/reproducible.sh [COMMIT]   (COMMIT defaults to HEAD)
set -euo pipefail
cd "$(dirname "$0")/../.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")

work=$(mktemp -d /var/tmp/velmor-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

step() { echo "== reproducible: $*"; }
fail() { echo "reproducible: FAILED: $*" >&2; exit 1; }

# build <source folder> <build folder> <time zone> <umask>
build() {
  local source=$1 build=$2
  git clone --quiet --shared --no-checkout "$PWD" "$source"
  git -C "$source" checkout --quiet --detach "$commit"
  (
    umask "$4"
    export TZ=$3
    unset SOURCE_DATE_EPOCH
    bash "$source/scripts/package" "$build" >/dev/null
  )
}

step "first build of $commit"
build "$work/one/velmor" "$work/one/velmor/build" UTC 022
# The second checkout gets other file times; its clock reads later.
sleep 2
step "second build, in other folders, another time zone and umask"
build "$work/a-second-place/deeper/source-tree" "$work/a-second-place/deeper/source-tree/other-build" \
  Pacific/Auckland 002

step "comparing"
first=$(cd "$work/one/velmor/build" && ls -- *.deb *.ddeb)
second=$(cd "$work/a-second-place/deeper/source-tree/other-build" && ls -- *.deb *.ddeb)
[ "$first" = "$second" ] || fail "the builds made different packages:
$first
and
$second"
differing=()
for package in $first; do
  if ! cmp -s "$work/one/velmor/build/$package" "$work/a-second-place/deeper/source-tree/other-build/$package"; then
    differing+=("$package")
    echo "differs: $package" >&2
    for side in one/velmor/build a-second-place/deeper/source-tree/other-build; do
      mkdir -p "$work/unpacked/$side"
      dpkg-deb -R "$work/$side/$package" "$work/unpacked/$side/${package%.*}"
    done
    diff -r "$work/unpacked/one/velmor/build/${package%.*}" \
            "$work/unpacked/a-second-place/deeper/source-tree/other-build/${package%.*}" >&2 || true
    diff <(dpkg-deb -c "$work/one/velmor/build/$package") \
         <(dpkg-deb -c "$work/a-second-place/deeper/source-tree/other-build/$package") >&2 || true
  fi
done
[ "${#differing[@]}" -eq 0 ] || fail "${differing[*]} differ between the two builds"
step "passed: $(wc -w <<<"$first") packages equal byte for byte: $(tr '\n' ' ' <<<"$first")"
