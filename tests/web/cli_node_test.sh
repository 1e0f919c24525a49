#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build's velmor-cli under node, run as a process as a user meets it: standard
# input, output and error, exit codes, files with non-ASCII names, the decimal symbol from
# the environment, refused and failing files, a full output device, and answers that come
# line by line while the input is still open.
#
#   tests/web/cli_node_test.sh VELMOR_CLI
set -euo pipefail

cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

# run INPUT [NAME=VALUE...] ARGS...: runs the tool with the environment's variables given
# (the shell itself keeps its own locale); sets out, err and code.
run() {
  local input=$1
  shift
  local settings=()
  while [[ ${1:-} == [A-Z_]*=* ]]; do
    settings+=("$1")
    shift
  done
  set +e
  printf '%s' "$input" | env "${settings[@]}" "$cli" "$@" >"$work/out" 2>"$work/err"
  code=$?
  set -e
  out=$(cat "$work/out"; echo .)
  out=${out%.}
  err=$(cat "$work/err"; echo .)
  err=${err%.}
}

two_roots=$'ok\t0.2500\t2.0000\t1.0000\tgenau 2 Lösungen\n'

export LC_ALL=C
run $'1\t-3\t2\n0\t\t\n1\tabc\t2' solve
check "solve from a pipe" $"${two_roots}hint"$'\ta muss ungleich Null sein!\nerror\t\'abc\' ist kein gültiger Fließkommawert.\n' "$out"
check "solve: exit code 0" 0 "$code"

# CR LF line ends and a byte-order mark at the start, as files from Windows have them.
run $'\xef\xbb\xbf1\t-3\t2\r\n3\r\n' solve
check "CR LF and a byte-order mark" "${two_roots}"$'error\tDie Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.\n' "$out"

# Standard input passes every byte as it is: bytes that are no UTF-8, and characters that
# span the boundary of any read, give the answers the same bytes give from a file.
awk 'BEGIN { s = ""; for (i = 0; i < 300; i++) s = s "ä"; for (i = 0; i < 40; i++) printf "1\t%s\xff\t%d\n", substr(s, 1, i * 7 + 1), i }' >"$work/bytes"
set +e
"$cli" solve <"$work/bytes" >"$work/from-stdin" 2>&1
"$cli" solve "$work/bytes" >"$work/from-file" 2>&1
set -e
check "standard input passes every byte" "$(od -An -tx1 "$work/from-file" | tr -d ' \n' | md5sum)" \
  "$(od -An -tx1 "$work/from-stdin" | tr -d ' \n' | md5sum)"
check "bytes that are no UTF-8 are echoed as U+FFFD" 40 "$(grep -c $'\xef\xbf\xbd' "$work/from-stdin")"

# The decimal symbol from the language the environment names (here no locale need be
# installed: the engine knows the language).
unset LC_ALL
run $'1\t-3\t2\n' LANG=de_DE.UTF-8 solve
check "German settings give a comma" $'ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n' "$out"
check "German settings: nothing on standard error" "" "$err"
run $'0,5\n' LC_ALL=en_US.UTF-8 LANG=de_DE.UTF-8 read
check "LC_ALL before LANG" $'error\t\'0,5\' ist kein gültiger Fließkommawert.\n' "$out"
export LC_ALL=C

# Files: operands and "-" in turn; a missing one reported, the others still read.
printf '1\n2' >"$work/erste Zahl ä.txt"
printf '3\r\n' >"$work/日本.txt"
run $'4\n' read "$work/erste Zahl ä.txt" - "$work/fehlt.txt" "$work/日本.txt"
check "files, standard input and a missing file" $'ok\t3fff8000000000000000\nok\t40008000000000000000\nok\t40018000000000000000\nok\t4000c000000000000000\n' "$out"
check "a missing file is reported by name" "velmor-cli: Fehler beim Öffnen der Datei '$work/fehlt.txt': No such file or directory"$'\n' "$err"
check "a missing file: exit code 1" 1 "$code"
run "" read "$work"
check "a folder opens but does not read" "velmor-cli: Lesefehler in der Datei '$work': Is a directory"$'\n' "$err"

# An input that is the output file would be read back without end: refused.
printf '1\t-3\t2\n' >"$work/x"
set +e
(cd "$work" && "$cli" solve x >>x 2>err; echo $? >code)
set -e
check "input that is the output: refused" "velmor-cli: Die Eingabedatei 'x' ist zugleich die Ausgabedatei und wird übersprungen"$'\n' "$(cat "$work/err")"$'\n'
check "input that is the output: left as it was" $'1\t-3\t2' "$(cat "$work/x")"
check "input that is the output: exit code 1" 1 "$(cat "$work/code")"

# A full output device.
set +e
printf '1\t-3\t2\n' | "$cli" solve >/dev/full 2>"$work/err"
code=$?
set -e
check "a full output device is reported" "velmor-cli: Schreibfehler auf der Standardausgabe: No space left on device" "$(cat "$work/err")"
check "a full output device: exit code 1" 1 "$code"

# Usage errors.
run "" solve --separator ..
check "usage error: exit code 2" 2 "$code"
check "usage error: told on standard error" "velmor-cli: " "${err:0:12}"
run "" --version
check "--version" "velmor-cli " "${out:0:11}"

# Many lines: far more than a block of input and of output.
awk 'BEGIN { for (i = 0; i < 200000; i++) print "1\t-3\t2" }' >"$work/many"
"$cli" solve "$work/many" | sort | uniq -c | sed 's/^ *//' >"$work/many.out"
check "200000 lines" "200000 ${two_roots%$'\n'}" "$(cat "$work/many.out")"

# Each line is answered before the next is read: a script can talk to the tool.
coproc TOOL { exec "$cli" read --separator .; }
answers=""
for number in 1 2 3; do
  printf '%s\n' "$number" >&"${TOOL[1]}"
  if IFS= read -r -t 20 line <&"${TOOL[0]}"; then answers+="$line|"; else answers+="<nothing>|"; fi
done
exec {TOOL[1]}>&-
wait "$TOOL_PID" || true
check "answers line by line" $'ok\t3fff8000000000000000|ok\t40008000000000000000|ok\t4000c000000000000000|' "$answers"

if ((failures > 0)); then
  echo "cli_node_test.sh: $failures failure(s)"
  exit 1
fi
echo "cli_node_test.sh: every check passed"
