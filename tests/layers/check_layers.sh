#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source of a layer includes a layer above it or beside it, includes by a path
# that climbs out of its folder, or (core/, text/, command/ and the window logic in ui/)
# includes a header of the window toolkit or of the platform. The window logic in ui/ knows
# none of the platform layers under it (ui/qt/, ui/win32/, ui/web/), and no platform layer knows
# another. The build's walls stop such an include from compiling
# too; this names every one at once, with file and line.
#
#   tests/layers/check_layers.sh [source root]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}

# Each layer and the layers its sources may include, itself first.
declare -A allowed=(
  [os]="os"
  [core]="core"
  [text]="text core os"
  [command]="command text core"
  [tools]="tools command text core os"
  [ui]="ui command text core os"
  [app]="app ui command text core os"
)
# Layers that know nothing of a window toolkit or a platform.
toolkit_free="core text command ui"
# The folders of ui/ that hold a platform's layer: the toolkit is theirs.
platform_layers="qt win32 web"

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

for layer in os core text command tools ui app; do
  [[ -d $root/$layer ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    where="${file#"$root"/}:$line"
    # Within ui/, the folder of a platform layer ("qt"), or empty for the window logic.
    platform=
    if [[ $layer == ui ]]; then
      below=${file#"$root"/ui/}
      [[ $below == */* && " $platform_layers " == *" ${below%%/*} "* ]] && platform=${below%%/*}
    fi
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      path=${BASH_REMATCH[1]}
      if [[ $path == *..* ]]; then
        fail "$where: include climbs out of its folder: \"$path\""
      elif [[ $path != */* ]]; then
        fail "$where: include without its layer's folder: \"$path\""
      else
        target=${path%%/*}
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
          fail "$where: $layer/ includes $target/ (\"$path\"), which is not below it"
        elif [[ $target == ui && $path == ui/*/* ]]; then
          sub=${path#ui/}
          sub=${sub%%/*}
          if [[ " $platform_layers " == *" $sub "* && $sub != "$platform" && $layer == ui ]]; then
            if [[ -z $platform ]]; then
              fail "$where: the window logic in ui/ includes the platform layer ui/$sub/ (\"$path\")"
            else
              fail "$where: ui/$platform/ includes the other platform layer ui/$sub/ (\"$path\")"
            fi
          fi
        fi
      fi
    elif [[ " $toolkit_free " == *" $layer "* && -z $platform &&
            $text =~ \#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|qt[a-z]*/.*|[Ww]indows\.h|[Ww]in[a-z]*\.h|commctrl\.h|X11/.*|xcb/.*|emscripten\.h|emscripten/.*)\> ]]; then
      fail "$where: $layer/ includes the toolkit or platform header <${BASH_REMATCH[1]}>"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$root/$layer" \
             --include='*.h' --include='*.cpp' --include='*.inc' || true)
done

if ((failures > 0)); then
  echo "check_layers.sh: $failures include(s) across the walls" >&2
  exit 1
fi
echo "check_layers.sh: every include stays in its layer or goes below it"
