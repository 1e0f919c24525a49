#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# velmor-cli.exe as a Windows user meets it, run under wine: standard output in binary mode
# (LF only, CR LF input read as on Linux), files with any Unicode name, the decimal symbol
# from the user's locale (German and C), failures reported in German with the finished
# lines written first and the system's reason in German whatever the user's language,
# files in UTF-16 read as their UTF-8 twins, wildcards expanded by the program, "/?", and
# text typed at the console (through a terminal: umlauts whole, Ctrl+Z ends the input).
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

# "/?" is the help, as for Windows programs: on standard output, exit code 0.
code=0
as_user C.UTF-8 "$cli" '/?' >out.txt 2>err.txt || code=$?
check "/?: exit code" 0 "$code"
check "/?: the usage first" "Aufruf: velmor-cli solve [--separator C] [--naive-roots] [--values] [DATEI...]" "$(head -1 out.txt | tr -d '\r')"
check "/?: nothing on standard error" "" "$(cat err.txt)"
check "/? after a subcommand" "$(cat out.txt)" "$(as_user C.UTF-8 "$cli" solve a.txt '/?')"

# A file in UTF-16 with a byte-order mark, as Notepad ("Unicode") and Windows PowerShell's
# ">" write it, and big-endian: answered exactly as its UTF-8 twin.
twin=$'1\t-3\t2\r\n\xC3\xA4pfel\t1\t2\r\n0\t\t\r\n'
printf '%s' "$twin" >utf8.txt
{ printf '\xFF\xFE'; printf '%s' "$twin" | iconv -f UTF-8 -t UTF-16LE; } >utf16le.txt
{ printf '\xFE\xFF'; printf '%s' "$twin" | iconv -f UTF-8 -t UTF-16BE; } >utf16be.txt
expected=$(as_user C.UTF-8 "$cli" solve --separator , utf8.txt)
check "UTF-8 twin answered" "$(printf 'ok\t0,2500\t2,0000\t1,0000\tgenau 2 L\xC3\xB6sungen\nerror\t'"'"'\xC3\xA4pfel'"'"' ist kein g\xC3\xBCltiger Flie\xC3\x9Fkommawert.\nhint\ta muss ungleich Null sein!')" "$expected"
check "UTF-16LE file" "$expected" "$(as_user C.UTF-8 "$cli" solve --separator , utf16le.txt)"
check "UTF-16BE file" "$expected" "$(as_user C.UTF-8 "$cli" solve --separator , utf16be.txt)"
check "UTF-16LE on standard input" "$expected" "$(as_user C.UTF-8 "$cli" solve --separator , <utf16le.txt)"

# Wildcards: the program expands them (cmd.exe does not), files only, hidden ones left out,
# sorted by name without regard to case; the folder part stays as written; a pattern that
# matches nothing is a missing file.
mkdir -p wild/sub.txt
printf '1\t-3\t2\n' >wild/b.txt
printf '1\t2\t1\n' >wild/A.txt
printf '1\t0\t1\n' >wild/$'\xC3\xA4'.txt
printf 'not this\n' >wild/c.txtx
printf 'nor this\n' >wild/.hidden.txt
code=0
(cd wild && as_user C.UTF-8 "$cli" solve --separator , '*.txt' 'none*.txt' >../out.txt 2>../err.txt) || code=$?
check "wildcards: exit code (a pattern matched nothing)" 1 "$code"
check "wildcards: A.txt, b.txt, ä.txt in turn" "$(printf 'ok\t0,0000\t-1,0000\t-1,0000\tgenau 1 L\xC3\xB6sung (doppelte Nullstelle!)\nok\t0,2500\t2,0000\t1,0000\tgenau 2 L\xC3\xB6sungen\nok\t-1,0000\t\t\tkeine L\xC3\xB6sung')" "$(cat out.txt)"
check "wildcards: the pattern that matched nothing" "velmor-cli: Fehler beim Öffnen der Datei 'none*.txt': Datei nicht gefunden" "$(cat err.txt)"
check "wildcards with a folder part" "$(cat out.txt)" "$(as_user C.UTF-8 "$cli" solve --separator , 'wild\*.txt' 2>/dev/null || true)"
check "wildcards are not expanded in option values" "$(printf 'ok\t3fffc000000000000000')" "$(printf '1*5\n' | (cd wild && as_user C.UTF-8 "$cli" read --separator '*'))"

# The system's reasons end German sentences: German under an English (C) user's language
# too, for the common reasons (our own texts) as for the system's German ones.
check "reason under C: missing file" "velmor-cli: Fehler beim Öffnen der Datei 'fehlt.txt': Datei nicht gefunden" \
  "$(as_user C.UTF-8 "$cli" solve fehlt.txt 2>&1 || true)"
check "reason under C: invalid name" "velmor-cli: Fehler beim Öffnen der Datei 'a<b': Ungültiger Datei- oder Ordnername" \
  "$(as_user C.UTF-8 "$cli" solve 'a<b' 2>&1 || true)"
set +o pipefail
as_user C.UTF-8 "$cli" solve --separator . many.txt 2>err.txt | head -c 10 >/dev/null
set -o pipefail
case "$(cat err.txt)" in
  "velmor-cli: Schreibfehler auf der Standardausgabe: "*[Pp]ipe*) ;;
  *) check "reason under C: the reader went away" "velmor-cli: Schreibfehler auf der Standardausgabe: <German text on the pipe>" "$(cat err.txt)" ;;
esac
if grep -qiE 'not|broken|closed' err.txt; then
  check "reason under C: no English" "" "$(cat err.txt)"
fi

# Typed at the console (a terminal, which wine makes the program's console): read as
# UTF-16, so an "ä" arrives whole whatever the console's code page (850 in a German
# console); Ctrl+Z then Enter ends the input, after what the line held before it.
if command -v script >/dev/null; then
  typed() {  # typed LOCALE: types two lines and a third ended by Ctrl+Z into velmor-cli.exe read
    (sleep 2; printf '\xC3\xA4pfel\r'; sleep 2; printf '2\r'; sleep 2; printf '3\x1a\r'; sleep 8) |
      as_user "$1" timeout 40 script -qec "stty -isig; $(printf '%q' "$cli") read; echo \"exit code \$?\"" /dev/null |
      tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -s ' \t' '  '
  }
  # (The console shows a TAB as spaces up to the next column: fields are compared with one
  # space between them.)
  for locale in C.UTF-8 ${german:+de_DE.UTF-8}; do
    console=$(typed "$locale" || true)  # (a program that does not end is ended by timeout)
    case "$console" in
      *"error '"$'\xC3\xA4'"pfel' ist kein g"$'\xC3\xBC'"ltiger Flie"$'\xC3\x9F'"kommawert."*) ;;
      *) check "console under $locale: the typed umlaut arrives whole" "error 'äpfel' ist kein gültiger Fließkommawert." "$console" ;;
    esac
    case "$console" in
      *"ok 40008000000000000000"*"ok 4000c000000000000000"*"exit code 0"*) ;;
      *) check "console under $locale: lines answered, Ctrl+Z ends the input" "ok 2 ... ok 3 ... exit code 0" "$console" ;;
    esac
  done
else
  check "console test needs script (Debian package bsdutils)" "script" ""
fi

if ((failures > 0)); then
  echo "windows_cli_test: $failures failures" >&2
  exit 1
fi
echo "windows_cli_test: velmor-cli.exe behaves under wine as on Linux"
