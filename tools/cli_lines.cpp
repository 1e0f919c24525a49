// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli_lines.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/exceptions.h"
#include "text/format_float.h"
#include "text/str_to_float.h"
#include "core/texts.h"
#include "command/solve_command.h"
#include "os/system.h"
#include "tools/escape.h"

namespace velmor::cli {
namespace {

constexpr char kFieldSeparator = '\t';
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::size_t kExtendedHexLength = 20;

// A message may echo the input, so it is escaped: it can break neither the line nor a field.
void AppendMessageField(std::string_view message, std::string& out) {
  out.push_back(kFieldSeparator);
  AppendEscaped(message, out);
}

void AppendError(std::string_view message, std::string& out) {
  out.append(texts::kError);
  AppendMessageField(message, out);
}

// The error line of a text that is no number, as the error box shows it.
void AppendNotANumber(std::string_view text, std::string& out) {
  // Composed in room kept from line to line: a dirty file holds millions of such lines.
  thread_local std::string message;
  message.clear();
  AppendConvertErrorMessage(text, message);
  message = ApplyFullStopRule(std::move(message));
  AppendError(message, out);
}

// Copies the verdict to `to` and returns its end. It is one of three texts, each copied with
// its length known: a copy of unknown length is a slow start on Windows (a loop in the C run
// time, or an inline "rep movs"), and this one is made for nearly every line.
char* PutVerdict(char* to, std::string_view verdict) {
  switch (verdict.size()) {
    case command_texts::kTwoRoots.size():
      std::memcpy(to, verdict.data(), command_texts::kTwoRoots.size());
      break;
    case command_texts::kDoubleRoot.size():
      std::memcpy(to, verdict.data(), command_texts::kDoubleRoot.size());
      break;
    case command_texts::kNoRealRoot.size():
      std::memcpy(to, verdict.data(), command_texts::kNoRealRoot.size());
      break;
    default:
      std::memcpy(to, verdict.data(), verdict.size());
  }
  return to + verdict.size();
}

// "ok", D, x1, x2 and the verdict. The line is the common case, millions of times in a run:
// its fields are written straight into room on the stack made for the longest line, which
// is then appended at once and the rest cut off again (a copy of fixed size is a few moves).
void AppendResultFields(const SolveCommandDecision& decision, char separator, std::string& out) {
  constexpr std::size_t kLongestVerdict = 64;
  static_assert(command_texts::kDoubleRoot.size() <= kLongestVerdict &&
                command_texts::kTwoRoots.size() <= kLongestVerdict &&
                command_texts::kNoRealRoot.size() <= kLongestVerdict);
  char line[texts::kOk.size() + 3 * (1 + FourDecimalsText::kCapacity) + 1 + kLongestVerdict];
  char* p = line;
  std::memcpy(p, texts::kOk.data(), texts::kOk.size());
  p += texts::kOk.size();
  for (const Real6* value : decision.shown) {
    *p++ = kFieldSeparator;
    if (value) p = WriteStoredFourDecimals(*value, separator, p);
  }
  *p++ = kFieldSeparator;
  p = PutVerdict(p, decision.verdict);
  const std::size_t start = out.size();
  out.append(line, sizeof line);
  out.resize(start + static_cast<std::size_t>(p - line));
}

// `bits` as `digits` hex digits, most significant first.
void AppendHex(std::uint64_t bits, int digits, std::string& out) {
  char buffer[16];
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = kHexDigits[bits & 0xF];
    bits >>= 4;
  }
  out.append(buffer, static_cast<std::size_t>(digits));
}

void AppendStoredValues(const SolverValues& values, std::string& out) {
  for (const Real6* value : {&values.a, &values.b, &values.c, &values.p, &values.q, &values.D,
                             &values.x1, &values.x2}) {
    out.push_back(kFieldSeparator);
    AppendReal6Hex(*value, out);
  }
}

// The positions of the two TABs that part a solve line into three fields, or false when the
// line holds more or fewer. (The fields are cut out where they are passed on: an array of
// them would be copied once more on the way, on Windows in moves that stall the processor.)
bool FindFieldSeparators(std::string_view line, std::size_t& first, std::size_t& second) {
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* const one = os::FindByte(begin, end, kFieldSeparator);
  if (!one) return false;
  const char* const two = os::FindByte(one + 1, end, kFieldSeparator);
  if (!two || os::FindByte(two + 1, end, kFieldSeparator)) return false;
  first = static_cast<std::size_t>(one - begin);
  second = static_cast<std::size_t>(two - begin);
  return true;
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The Extended written as 20 hex digits, or false for any other text.
bool ParseExtendedHex(std::string_view text, ExtendedBits& bits) {
  if (text.size() != kExtendedHexLength) return false;
  std::uint64_t high = 0, low = 0;
  for (std::size_t i = 0; i < kExtendedHexLength; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return false;
    std::uint64_t& part = i < 4 ? high : low;
    part = part << 4 | static_cast<std::uint64_t>(digit);
  }
  bits.signExponent = static_cast<std::uint16_t>(high);
  bits.significand = low;
  return true;
}

}  // namespace

void AppendReal6Hex(const Real6& value, std::string& out) {
  for (std::uint8_t byte : value.bytes) {
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xF]);
  }
}

void AppendExtendedHex(Extended value, std::string& out) {
  const ExtendedBits bits = value.bits();
  AppendHex(bits.signExponent, 4, out);
  AppendHex(bits.significand, 16, out);
}

void AppendSolveLine(std::string_view line, const SolveOptions& options, std::string& out) {
  SolverValues values;
  std::size_t first = 0, second = 0;
  if (!FindFieldSeparators(line, first, second)) {
    AppendError(texts::kNotThreeFields, out);
  } else {
    try {
      const SolveCommandDecision decision =
          TrySolveCommand(line.substr(0, first), line.substr(first + 1, second - first - 1),
                          line.substr(second + 1), values, options.formula, options.separator);
      switch (decision.kind) {
        case SolveCommandResult::Kind::Hint:
          out.append(texts::kHint);
          AppendMessageField(decision.hint, out);
          break;
        case SolveCommandResult::Kind::NotANumber:
          AppendNotANumber(decision.notANumber, out);
          break;
        case SolveCommandResult::Kind::Results:
          AppendResultFields(decision, options.separator, out);
          break;
      }
    } catch (const Exception& failure) {  // a value too large to store: rare enough to raise
      AppendError(ApplyFullStopRule(failure.Message()), out);
    }
  }
  if (options.withValues) AppendStoredValues(values, out);
}

void AppendReadLine(std::string_view line, char separator, std::string& out) {
  ExtendedBits value;
  if (!TryStrToFloatBits(line, separator, value)) return AppendNotANumber(line, out);
  out.append(texts::kOk);
  out.push_back(kFieldSeparator);
  AppendExtendedHex(Extended(value), out);
}

void AppendFormatLine(std::string_view line, char separator, std::string& out) {
  ExtendedBits bits;
  if (!ParseExtendedHex(line, bits)) {
    AppendError(texts::kNotTwentyHexDigits, out);
    return;
  }
  FourDecimalsText text;
  FormatFourDecimals(bits, text, separator);  // every pattern has a text: nothing to refuse
  out.append(text.view());
}

}  // namespace velmor::cli
