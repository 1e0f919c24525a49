// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One input line in, one output line out: the work of each velmor-cli subcommand, without
// any input or output of its own, so that tests and fuzzers can call it directly.
//
// Each function appends the output line to `out`, without its "\n". Fields are separated
// by TAB. A message field is escaped (tools/escape.h), so a TAB, CR, LF or other control
// character of an echoed input text appears as "\t", "\r", "\n" or "\xHH", and a backslash
// as "\\". Numbers are read and written with the decimal symbol given. A line that fails is
// answered without raising: dirty files cost no more than clean ones.
//
// Examples with the decimal symbol '.':
//   solve  "1\t-3\t2"      -> "ok\t0.2500\t2.0000\t1.0000\tgenau 2 Lösungen"
//   solve  "1\t0\t1"       -> "ok\t-1.0000\t\t\tkeine Lösung"
//   solve  "0\t\t"         -> "hint\ta muss ungleich Null sein!"
//   solve  "1\tabc\t2"     -> "error\t'abc' ist kein gültiger Fließkommawert."
//   solve  "1\t2"          -> "error\tDie Zeile hat nicht genau drei ... Felder."
//   read   "1\t2"          -> "error\t'1\\t2' ist kein gültiger Fließkommawert."
//   read   "1"             -> "ok\t3fff8000000000000000"
//   format "3fff8000000000000000" -> "1.0000"
#pragma once

#include <string>
#include <string_view>

#include "core/solver.h"

namespace velmor::cli {

struct SolveOptions {
  RootFormula formula = RootFormula::Sound;
  // Adds the eight stored values a, b, c, p, q, D, x1, x2 after the command, each as
  // 12 hex digits, byte 0 first.
  bool withValues = false;
  char separator = '.';  // the decimal symbol
};

// The three TAB-separated field texts a, b, c through the window's solve command, on a
// record that starts all zero: "ok", D, x1, x2, verdict; or "hint", message; or "error",
// message as the error box shows it.
void AppendSolveLine(std::string_view line, const SolveOptions& options, std::string& out);

// The line as one number text: "ok" and the Extended as 20 hex digits (sign and exponent,
// then the significand), or "error" and the message as the error box shows it.
void AppendReadLine(std::string_view line, char separator, std::string& out);

// The line as 20 hex digits of an Extended (either case): its text with the picture
// "0.0000"; "error" and a short message for any other line.
void AppendFormatLine(std::string_view line, char separator, std::string& out);

// The Real6 as 12 lowercase hex digits, byte 0 first (1 is "810000000000").
void AppendReal6Hex(const Real6& value, std::string& out);

// The Extended as 20 lowercase hex digits: 4 for the sign bit and the 15-bit exponent,
// then 16 for the 64-bit significand (1 is "3fff8000000000000000").
void AppendExtendedHex(Extended value, std::string& out);

}  // namespace velmor::cli
