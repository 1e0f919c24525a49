#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web site a second time, in another folder, and fails unless the site and the
# single file are the same byte for byte as those of the first build.
#   tests/web/reproducible.sh [FIRST_BUILD]   (default build-web)
set -euo pipefail
cd "$(dirname "$0")/../.."
first=${1:-build-web}
second=$(mktemp -d "${TMPDIR:-/tmp}/velmor-web-again.XXXXXX")
trap 'rm -rf "$second"' EXIT
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$second" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$second" -j"$(nproc)" --target web_site >/dev/null
if diff -r "$first/site" "$second/site" && cmp "$first/velmor.html" "$second/velmor.html"; then
  echo "reproducible.sh: the site and the single file are the same byte for byte"
else
  echo "reproducible.sh: the second build differs (above)" >&2
  exit 1
fi
