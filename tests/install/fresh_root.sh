# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh minimal Debian 12 root for the tests that install or build packages as a new
# machine would (tests/install/run.sh, tests/install/source_package.sh); sourced by them.
#
#   fresh_root_isolate "$0" "$@"   first thing in the script: runs it again in a mount
#                                  namespace of its own, so that no mount reaches the rest
#                                  of the machine and the kernel drops them all should the
#                                  script be killed
#   fresh_root_make ROOT LOG       debootstrap (minbase) from the mirror this machine's apt
#                                  sources name, with this machine's way to its mirror, and
#                                  /proc, /sys, /dev and /dev/pts mounted
#   fresh_root_run ROOT CMD...     CMD inside ROOT with a clean environment, as root
#   fresh_root_release ROOT WORK   unmounts everything below ROOT, then removes WORK unless
#                                  something is still mounted there (for the EXIT trap)
# Needs root; fails (exit 1) with the reason on standard error.

fresh_root_suite=bookworm

fresh_root_isolate() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$1"): needs root (debootstrap, chroot and mounts)" >&2
    exit 2
  fi
  if [ "${VELMOR_FRESH_ROOT_NS:-}" != "$$" ]; then
    export VELMOR_FRESH_ROOT_NS=$$
    exec unshare --mount --propagation private -- bash "$@"
  fi
}

fresh_root_mounts_under() {  # the mount points below $1, deepest first
  awk -v prefix="$1/" 'index($2 "/", prefix) == 1 { print $2 }' /proc/self/mounts | sort -r
}

fresh_root_release() {
  local root=$1 work=$2 m
  if [ -n "$root" ]; then
    for m in $(fresh_root_mounts_under "$root"); do umount "$m" 2>/dev/null || umount -l "$m"; done
  fi
  if [ -n "$work" ]; then
    # Never delete through a mount that is still there (it could be the machine's /dev).
    if [ -z "$root" ] || [ -z "$(fresh_root_mounts_under "$root")" ]; then
      rm -rf --one-file-system "$work"
    else
      echo "left $work in place, something is still mounted below it" >&2
    fi
  fi
}

# The first deb source of this machine that carries the suite: "URI<TAB>KEYRING".
fresh_root_mirror() {
  local f suite=$fresh_root_suite
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      /^[[:space:]]*deb[[:space:]]/ {
        sub(/^[[:space:]]*deb[[:space:]]+/, ""); key = ""
        if ($0 ~ /^\[/) {
          opts = substr($0, 2, index($0, "]") - 2); $0 = substr($0, index($0, "]") + 1)
          if (match(opts, /signed-by=[^ ]+/)) key = substr(opts, RSTART + 10, RLENGTH - 10)
        }
        if ($2 == suite) { print $1 "\t" key; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" }
      {
        split("", v); k = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if ($i ~ /^[ \t]/) { if (k != "") v[k] = v[k] " " $i; continue }
          p = index($i, ":"); if (!p) continue
          k = tolower(substr($i, 1, p - 1)); v[k] = substr($i, p + 1)
        }
        if (tolower(v["enabled"]) ~ /no/ || (" " v["types"] " ") !~ /[ \t]deb[ \t]/) next
        n = split(v["suites"], s, /[ \t]+/); ok = 0
        for (j = 1; j <= n; j++) if (s[j] == suite) ok = 1
        if (!ok) next
        n = split(v["uris"], u, /[ \t]+/); uri = ""
        for (j = 1; j <= n; j++) if (u[j] != "") { uri = u[j]; break }
        key = v["signed-by"]; gsub(/^[ \t]+|[ \t]+$/, "", key)
        if (key !~ /^\// || key ~ /[ \t]/) key = ""
        if (uri != "") { print uri "\t" key; exit }
      }' "$f"
  done
}

fresh_root_make() {
  local root=$1 log=$2 mirror keyring
  IFS=$'\t' read -r mirror keyring < <(fresh_root_mirror) || true
  if [ -z "${mirror:-}" ]; then
    echo "no deb source for $fresh_root_suite in this machine's apt sources" >&2
    exit 1
  fi
  echo "== debootstrap $fresh_root_suite (minbase) from $mirror"
  if ! debootstrap --variant=minbase ${keyring:+--keyring="$keyring"} "$fresh_root_suite" "$root" "$mirror" \
         >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "debootstrap failed" >&2
    exit 1
  fi
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # How this machine reaches its mirror (a proxy, an older snapshot of the archive).
  apt-config dump | grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date) ' \
    >"$root/etc/apt/apt.conf.d/00mirror-access" || true

  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
}

fresh_root_run() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
