#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the site (every file a visitor can load, fonts included) is more than LIMIT
# bytes compressed with gzip -9, file by file as a server sends them.
#   tests/web/site_size.sh SITE [LIMIT]   (LIMIT: 200 KB, 204800 bytes)
set -euo pipefail
site=$1
limit=${2:-204800}
total=0
while IFS= read -r -d '' file; do
  size=$(gzip -9 -n -c "$file" | wc -c)
  printf '%8d  %s\n' "$size" "${file#"$site"/}"
  total=$((total + size))
done < <(find "$site" -type f -print0 | sort -z)
printf '%8d  in all, compressed (gzip -9); the limit is %d\n' "$total" "$limit"
[ "$total" -le "$limit" ]
