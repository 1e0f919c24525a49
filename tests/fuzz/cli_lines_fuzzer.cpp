// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli's line handling on arbitrary bytes: invalid UTF-8, NUL bytes, control
// characters, very long lines. Byte 0 picks the subcommand, its options and the separator;
// the rest is split into lines at "\n" as the tool splits its input.
//
// Checked for every line: exactly one output line with no control character but the TABs
// between its fields, valid UTF-8, a known first field; an error line has exactly two
// fields, and its message read back from its escapes is the message as shown; `read` and
// `format` give exactly the model's value or text; an `ok` line of `solve --values` holds
// the model's stored values and the model's texts for them.
// Then the whole input goes through the tool's block-wise line streaming, with a block size
// from bits 5-7 of byte 0 (down to one byte, so lines longer than a block are common): the
// output must be exactly the outputs of the lines, split at "\n" and with a "\r" before it
// (or at the very end) taken as part of the line ending, each followed by "\n", after a
// byte-order mark at the very start is dropped. The same holds (for one input in four) for
// the input with its first lines stretched past what a field may hold (their first byte, and the byte after their
// first TAB, repeated): such a line is answered from its short equivalent, and the answer
// must be the long line's own.
// No output line holds a C1 control or U+2028/U+2029 as it stands: those are escaped.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/cli_unescape.h"
#include "tests/support/stream_lines.h"
#include "tests/reference/reference_solver.h"
#include "tests/reference/reference_text.h"
#include "text/number_settings.h"
#include "tools/cli_lines.h"
#include "tools/line_stream.h"

using namespace velmor;
using fuzz::Require;

namespace {

constexpr char kSeparators[] = {',', '.', ';', '#'};

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == at) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The message of an error line read back; fails the property if the line is malformed.
std::string ErrorMessage(std::string_view out) {
  const std::vector<std::string_view> fields = Split(out, '\t');
  Require(fields.size() == 2 && fields[0] == "error", "error line without exactly two fields: " + std::string(out));
  std::string message;
  Require(test::UnescapeCliText(fields[1], message), "message with an unread escape: " + std::string(fields[1]));
  return message;
}

// The error box's full-stop rule.
std::string AsShown(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

bool IsHexText(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

reference::Real6Bytes Real6FromHex(std::string_view hex) {
  reference::Real6Bytes bytes{};
  for (std::size_t i = 0; i < 6; ++i)
    bytes[i] = static_cast<std::uint8_t>(std::stoul(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  return bytes;
}

ExtendedBits ExtendedFromHex(std::string_view hex) {
  return ExtendedBits{std::stoull(std::string(hex.substr(4)), nullptr, 16),
                                 static_cast<std::uint16_t>(std::stoul(std::string(hex.substr(0, 4)), nullptr, 16))};
}

// Longer lines are checked for their shape only: the exact model accumulates a long mantissa
// slowly, and the StrToFloat target compares long texts with it already.
constexpr std::size_t kLongestModelledLine = 256;

void CheckRead(std::string_view line, char separator, const std::string& out) {
  if (line.size() > kLongestModelledLine) {
    const bool ok = out.size() == 23 && out.rfind("ok\t", 0) == 0 && IsHexText(std::string_view(out).substr(3), 20);
    Require(ok || out.rfind("error\t", 0) == 0, "read of a long line: " + out.substr(0, 80));
    return;
  }
  const reference::ReadResult expected = reference::ReadNumber(line, separator);
  if (expected.ok) {
    const std::string want = "ok\t" + reference::Hex(expected.value);
    Require(out == want, "read: " + out + "\n  model: " + want);
  } else {
    Require(out.rfind("error\t", 0) == 0, "read: " + out + "\n  model: an error");
    const std::string want = AsShown(expected.message);
    Require(ErrorMessage(out) == want, "read: " + out + "\n  model's message: " + want);
  }
}

void CheckFormat(std::string_view line, char separator, const std::string& out) {
  if (!IsHexText(line, 20)) {
    ErrorMessage(out);
    return;
  }
  const std::string want = reference::FormatFourDecimals(ExtendedFromHex(line), separator);
  Require(out == want, "format: " + out + "\n  model: " + want);
}

// An ok line with the stored values: they are the model's solve of the stored a, b, c, and
// the texts are the model's texts of them.
void CheckSolvedValues(const std::vector<std::string_view>& fields, reference::Formula formula,
                       char separator) {
  Require(fields.size() == 13, "solve --values: ok line with " + std::to_string(fields.size()) + " fields");
  for (std::size_t i = 5; i < 13; ++i) Require(IsHexText(fields[i], 12), "stored value is not 12 hex digits");
  reference::StoredValues shown;
  reference::Real6Bytes* stored[] = {&shown.a, &shown.b, &shown.c, &shown.p,
                                     &shown.q, &shown.D, &shown.x1, &shown.x2};
  for (std::size_t i = 0; i < 8; ++i) *stored[i] = Real6FromHex(fields[5 + i]);
  reference::StoredValues model;
  model.a = shown.a;
  model.b = shown.b;
  model.c = shown.c;
  const reference::Outcome outcome = reference::Solve(model, formula);
  const auto text = [&](const reference::Real6Bytes& v) {
    return reference::FormatFourDecimals(reference::WidenReal6(v), separator);
  };
  Require(model.p == shown.p && model.q == shown.q && model.D == shown.D,
          "stored p, q, D differ from the model");
  Require(fields[1] == text(model.D), "D text differs from the model");
  switch (outcome) {
    case reference::Outcome::TwoRoots:
      Require(model.x1 == shown.x1 && model.x2 == shown.x2, "roots differ from the model");
      Require(fields[2] == text(model.x1) && fields[3] == text(model.x2) &&
                  fields[4] == "genau 2 Lösungen",
              "two-root texts differ from the model");
      break;
    case reference::Outcome::DoubleRoot:
      Require(model.x1 == shown.x1, "double root differs from the model");
      Require(fields[2] == text(model.x1) && fields[3] == fields[2] &&
                  fields[4] == "genau 1 Lösung (doppelte Nullstelle!)",
              "double-root texts differ from the model");
      break;
    case reference::Outcome::NoRealRoot:
      Require(fields[2].empty() && fields[3].empty() && fields[4] == "keine Lösung",
              "no-root texts differ from the model");
      break;
    default:
      fuzz::PropertyFailed(std::string("ok line where the model gives ") + reference::OutcomeName(outcome));
  }
}

void CheckSolve(std::string_view line, const cli::SolveOptions& options, char separator,
                const std::string& out) {
  // With --values, eight fields of 12 hex digits follow the command's own fields.
  std::string_view command = out;
  if (options.withValues) {
    constexpr std::size_t kValuesLength = 8 * (1 + 12);
    Require(out.size() > kValuesLength, "solve --values: line too short for the values: " + out);
    command.remove_suffix(kValuesLength);
    for (std::size_t at = command.size(); at < out.size(); at += 13)
      Require(out[at] == '\t' && IsHexText(std::string_view(out).substr(at + 1, 12), 12),
              "solve --values: no stored value where one belongs: " + out);
  }
  if (Split(line, '\t').size() != 3) {
    Require(out.rfind("error\t", 0) == 0, "solve of a line without three fields: " + out);
    ErrorMessage(command);
    return;
  }
  const bool known = out.rfind("ok\t", 0) == 0 || out.rfind("hint\t", 0) == 0 ||
                     out.rfind("error\t", 0) == 0;
  Require(known, "solve: unknown first field: " + out);
  if (out.rfind("error\t", 0) == 0) ErrorMessage(command);
  if (options.withValues && out.rfind("ok\t", 0) == 0)
    CheckSolvedValues(Split(out, '\t'),
                      options.formula == RootFormula::Naive ? reference::Formula::Naive
                                                            : reference::Formula::Sound,
                      separator);
}

constexpr std::size_t kBlockSizes[] = {1, 2, 3, 7, 16, 64, 256, 4096};

// A file in memory holding `content`, positioned at its start.
int MemoryFile(std::string_view content) {
  const int fd = memfd_create("velmor-fuzz", 0);
  Require(fd >= 0, "memfd_create failed");
  Require(write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()),
          "writing the input file failed");
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string ReadAll(int fd) {
  lseek(fd, 0, SEEK_SET);
  std::string content;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<std::size_t>(n));
  return content;
}

template <typename HandleLine>
void CheckStreaming(std::string_view input, std::size_t blockSize, const cli::LongLineRule& rule,
                    HandleLine handleLine) {
  std::string expected;
  std::string_view text = input;
  if (text.starts_with(cli::kByteOrderMark)) text.remove_prefix(cli::kByteOrderMark.size());
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.back().empty()) lines.pop_back();  // a final "\n" ends the last line
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handleLine(line, expected);
    expected += '\n';
  }
  const int in = MemoryFile(input), out = MemoryFile({});
  const cli::StreamResult result = cli::StreamLines(in, out, handleLine, blockSize, {}, rule).result;
  const std::string streamed = ReadAll(out);
  close(in);
  close(out);
  Require(result == cli::StreamResult::Done, "streaming failed");
  Require(streamed == expected, "streamed output differs from the lines' outputs with block size " +
                                    std::to_string(blockSize));
}

// The input with its first lines stretched past what a field may hold.
std::string Stretched(std::string_view input) {
  constexpr std::size_t kLinesStretched = 3;
  std::string stretched;
  std::size_t count = 0;
  for (std::string_view line : Split(input, '\n')) {
    if (count != 0) stretched.push_back('\n');
    if (count++ < kLinesStretched && !line.empty()) {
      const std::size_t tab = line.find('\t');
      const std::size_t at[] = {0, tab == std::string_view::npos ? line.size() : tab + 1};
      for (std::size_t i = 0; i < line.size(); ++i) {
        if ((i == at[0] || i == at[1]) && line[i] != '\r' && line[i] != '\t')
          stretched.append(cli::LongLine::kHeldFieldBytes, line[i]);
        stretched.push_back(line[i]);
      }
    } else {
      stretched.append(line);
    }
  }
  return stretched;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const char separator = kSeparators[(setup >> 3) & 3];
  const int subcommand = setup & 3;
  cli::SolveOptions options;
  options.formula = subcommand == 3 ? RootFormula::Naive : RootFormula::Sound;
  options.withValues = (setup & 4) != 0;
  options.separator = separator;

  for (std::string_view line : Split(input, '\n')) {
    std::string out;
    if (subcommand == 1)
      cli::AppendReadLine(line, separator, out);
    else if (subcommand == 2)
      cli::AppendFormatLine(line, separator, out);
    else
      cli::AppendSolveLine(line, options, out);

    for (char ch : out)
      Require(ch == '\t' || !(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F),
              "output line holds a control character: " + out);
    Require(reference::WithReplacementCharacters(out) == out, "output is not valid UTF-8");
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
      const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(out[k]); };
      Require(!(byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F), "output holds a C1 control: " + out);
      Require(!(byte(i) == 0xE2 && byte(i + 1) == 0x80 && i + 2 < out.size() && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)),
              "output holds U+2028 or U+2029: " + out);
    }
    if (subcommand == 1)
      CheckRead(line, separator, out);
    else if (subcommand == 2)
      CheckFormat(line, separator, out);
    else
      CheckSolve(line, options, separator, out);
  }

  const std::size_t blockSize = kBlockSizes[setup >> 5];
  const cli::LongLineRule rule{subcommand == 0 || subcommand == 3, separator};
  // Stretched lines are read in blocks of at least 4096 bytes: byte by byte they would take
  // the fuzzer's time for nothing new.
  const std::string stretched = input.size() % 4 == 0 ? Stretched(input) : std::string();
  const std::size_t stretchedBlockSize = std::max<std::size_t>(blockSize, 4096);
  // The stretched check costs about a hundred times the plain one: it runs for one input in
  // four (by length), so that the fuzzer keeps its pace on the rest.
  const bool stretch = input.size() % 4 == 0;
  const auto check = [&](auto handleLine) {
    CheckStreaming(input, blockSize, rule, handleLine);
    if (stretch) CheckStreaming(stretched, stretchedBlockSize, rule, handleLine);
  };
  if (subcommand == 1)
    check([&](std::string_view line, std::string& out) { cli::AppendReadLine(line, separator, out); });
  else if (subcommand == 2)
    check([&](std::string_view line, std::string& out) { cli::AppendFormatLine(line, separator, out); });
  else
    check([&](std::string_view line, std::string& out) { cli::AppendSolveLine(line, options, out); });
  return 0;
}
