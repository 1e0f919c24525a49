#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# velmor-cli.exe as a Windows user meets it, run under wine: standard output in binary mode
# (LF only, CR LF input read as on Linux), files with any Unicode name, the decimal symbol
# from the user's locale (German and C), and failures reported in German with the finished
# lines written first.
#
#   tests/cross/windows_cli_test.sh VELMOR_CLI
#
# VELMOR_CLI starts velmor-cli.exe (the velmor-cli-emulated that the Windows cross build
# writes). Its byte-for-byte agreement with the Linux build is compare_cli.sh's job.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 VELMOR_CLI" >&2
  exit 2
fi
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
check() {  # check LABEL EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1" >&2
    echo "  expected: $(printf '%s' "$2" | od -An -c | head -5)" >&2
    echo "  actual:   $(printf '%s' "$3" | od -An -c | head -5)" >&2
    failures=$((failures + 1))
  fi
}

# A German locale of the run's own: wine takes the user's locale from LANG, as the host's
# C library resolves it.
mkdir locales
german=yes
if ! localedef -i de_DE -f UTF-8 locales/de_DE.UTF-8 >/dev/null 2>&1 && [ ! -d locales/de_DE.UTF-8 ]; then
  german=
  echo "windows_cli_test: no German locale definition to compile (Debian package locales): German runs left out" >&2
fi
as_user() {  # as_user LOCALE COMMAND...: runs under that locale as a user's session sets it
  local locale=$1
  shift
  env -u LC_ALL -u LC_NUMERIC -u LANGUAGE LOCPATH="$work/locales" LANG="$locale" "$@"
}

# Binary standard output: LF only, whatever the input's line ends.
out=$(printf '1\t-3\t2\r\n0\t\t\r\n' | as_user C.UTF-8 "$cli" solve --separator , | od -An -tx1 | tr -d ' \n')
expected=$(printf 'ok\t0,2500\t2,0000\t1,0000\tgenau 2 L\xC3\xB6sungen\nhint\ta muss ungleich Null sein!\n' | od -An -tx1 | tr -d ' \n')
check "binary standard output, CR LF input" "$expected" "$out"

# The decimal symbol from the locale service: "," under German settings, "." under C.
if [ -n "$german" ]; then
  check "German locale reads 1,5" "$(printf 'ok\t3fffc000000000000000\nerror\t'"'"'1.5'"'"' ist kein g\xC3\xBCltiger Flie\xC3\x9Fkommawert.\n')" \
    "$(printf '1,5\n1.5\n' | as_user de_DE.UTF-8 "$cli" read)"
fi
check "C locale reads 1.5" "$(printf 'error\t'"'"'1,5'"'"' ist kein g\xC3\xBCltiger Flie\xC3\x9Fkommawert.\nok\t3fffc000000000000000\n')" \
  "$(printf '1,5\n1.5\n' | as_user C.UTF-8 "$cli" read)"

# Files named in any script, read in turn; a missing one is reported in German by name and
# skipped, after the answers before it; exit code 1.
printf '1\t-3\t2\r\n' >'Gr'$'\xC3\xB6\xC3\x9F''e '$'\xC3\xA4''.txt'
printf '1\t2\t1\n' >$'\xE6\x96\xB9\xE7\xA8\x8B''.txt'
code=0
as_user C.UTF-8 "$cli" solve --separator . 'Gr'$'\xC3\xB6\xC3\x9F''e '$'\xC3\xA4''.txt' fehlt.txt \
  $'\xE6\x96\xB9\xE7\xA8\x8B''.txt' >out.txt 2>err.txt || code=$?
check "Unicode names: exit code" 1 "$code"
check "Unicode names: answers" "$(printf 'ok\t0.2500\t2.0000\t1.0000\tgenau 2 L\xC3\xB6sungen\nok\t0.0000\t-1.0000\t-1.0000\tgenau 1 L\xC3\xB6sung (doppelte Nullstelle!)')" "$(cat out.txt)"
case "$(cat err.txt)" in
  "velmor-cli: Fehler beim Öffnen der Datei 'fehlt.txt': "?*) ;;
  *) check "missing file reported" "velmor-cli: Fehler beim Öffnen der Datei 'fehlt.txt': <reason>" "$(cat err.txt)" ;;
esac
if [ -n "$german" ]; then
  as_user de_DE.UTF-8 "$cli" solve fehlt.txt 2>err.txt || true
  check "the system's reason in German" "velmor-cli: Fehler beim Öffnen der Datei 'fehlt.txt': Datei nicht gefunden" "$(cat err.txt)"
fi

# An input that is the output file is refused, as on Linux.
printf '1\t-3\t2\n' >loop.txt
code=0
# (bounded: should the refusal fail, the tool would read its own answers without end)
timeout 120 env -u LC_ALL -u LC_NUMERIC LANG=C.UTF-8 "$cli" solve --separator . loop.txt >>loop.txt 2>err.txt || code=$?
check "input that is the output: exit code" 1 "$code"
check "input that is the output: report" "velmor-cli: Die Eingabedatei 'loop.txt' ist zugleich die Ausgabedatei und wird übersprungen" "$(cat err.txt)"

# A reader that goes away: the write failure is reported in German, exit code 1.
awk 'BEGIN { for (i = 0; i < 300000; i++) printf "1\t-3\t2\n" }' >many.txt
set +o pipefail
as_user C.UTF-8 "$cli" solve --separator . many.txt 2>err.txt | head -c 10 >/dev/null
code=${PIPESTATUS[0]}
set -o pipefail
check "broken pipe: exit code" 1 "$code"
case "$(cat err.txt)" in
  "velmor-cli: Schreibfehler auf der Standardausgabe: "?*) ;;
  *) check "broken pipe reported" "velmor-cli: Schreibfehler auf der Standardausgabe: <reason>" "$(cat err.txt)" ;;
esac

# Usage errors: exit code 2, the German text on standard error.
code=0
as_user C.UTF-8 "$cli" solve --separator .. </dev/null >out.txt 2>err.txt || code=$?
check "usage error: exit code" 2 "$code"
check "usage error: first line" "velmor-cli: --separator braucht genau ein druckbares ASCII-Zeichen" "$(head -1 err.txt)"

if ((failures > 0)); then
  echo "windows_cli_test: $failures failures" >&2
  exit 1
fi
echo "windows_cli_test: velmor-cli.exe behaves under wine as on Linux"
