// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs in UTF-16 with a byte-order mark read as their UTF-8 twins, whatever pieces the
// system hands them out in; every other input passes unchanged, read into the reader's own
// buffer.
#include "tools/encoded_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_file.h"
#include "tools/cli_run.h"

namespace velmor::cli {
namespace {

// An input that the system hands out `piece` bytes at a time, failing at its end when
// `failAtEnd`. The file handle is the address of the object.
struct PiecewiseInput {
  std::string bytes;
  std::size_t piece;
  bool failAtEnd;
  std::size_t at = 0;
  std::vector<const void*> buffers;  // the buffers it was asked to fill

  PiecewiseInput(std::string input, std::size_t pieceSize, bool fail = false)
      : bytes(std::move(input)), piece(pieceSize), failAtEnd(fail) {}

  os::File file() { return reinterpret_cast<os::File>(this); }
  static std::ptrdiff_t Read(os::File file, void* buffer, std::size_t size, os::ErrorCode& error) {
    auto& self = *reinterpret_cast<PiecewiseInput*>(file);
    self.buffers.push_back(buffer);
    if (self.at == self.bytes.size() && self.failAtEnd) {
      error = os::InputOutputError();
      return -1;
    }
    const std::size_t count = std::min({size, self.piece, self.bytes.size() - self.at});
    std::memcpy(buffer, self.bytes.data() + self.at, count);
    self.at += count;
    return static_cast<std::ptrdiff_t>(count);
  }
};

struct Drained {
  std::string text;
  bool failed = false;
};

// Everything the input hands on, read `chunk` bytes at a time.
Drained Drain(PiecewiseInput& source, std::size_t chunk) {
  EncodedInput input(source.file(), PiecewiseInput::Read);
  Drained drained;
  std::vector<char> buffer(chunk);
  for (;;) {
    os::ErrorCode error = 0;
    const std::ptrdiff_t count = EncodedInput::Read(input.AsFile(), buffer.data(), buffer.size(), error);
    if (count < 0) {
      EXPECT_EQ(error, os::InputOutputError());
      drained.failed = true;
      return drained;
    }
    if (count == 0) return drained;
    drained.text.append(buffer.data(), static_cast<std::size_t>(count));
  }
}

std::string Utf16Bytes(std::u16string_view text, bool littleEndian, bool withMark = true) {
  std::string bytes;
  if (withMark) bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes.push_back(littleEndian ? low : high);
    bytes.push_back(littleEndian ? high : low);
  }
  return bytes;
}

constexpr std::size_t kPieces[] = {1, 2, 3, 5, 4096, 1 << 20};

// The compiler's own encodings of the same text, UTF-16 and UTF-8: the input's conversion
// must give the second from the first, the mark included, in any pieces.
TEST(EncodedInput, Utf16WithMarkReadsAsItsUtf8Twin) {
  struct Case {
    std::u16string_view utf16;
    std::u8string_view utf8;
  };
  const Case cases[] = {
      {u"1\t-3\t2\r\n0\t\t\n", u8"1\t-3\t2\r\n0\t\t\n"},
      {u"äpfel\tÖl\tß\n€\t中文\t\U0001F600\r\n", u8"äpfel\tÖl\tß\n€\t中文\t\U0001F600\r\n"},
      {u"\u2028\u0085\x7f\0x\nlast line without end", u8"\u2028\u0085\x7f\0x\nlast line without end"},
      {u"\uFEFFa second mark stays text", u8"\uFEFFa second mark stays text"},
      {u"", u8""},
  };
  for (const Case& c : cases) {
    const std::string utf8 = "\xEF\xBB\xBF" + std::string(reinterpret_cast<const char*>(c.utf8.data()), c.utf8.size());
    for (bool little : {true, false}) {
      for (std::size_t piece : kPieces) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
          PiecewiseInput source{Utf16Bytes(c.utf16, little), piece};
          EXPECT_EQ(Drain(source, chunk).text, utf8)
              << (little ? "LE" : "BE") << " pieces of " << piece << ", reads of " << chunk;
        }
      }
    }
  }
}

// A unit that stands for no character becomes U+FFFD; the text around it stays.
TEST(EncodedInput, BrokenUtf16BecomesReplacementCharacters) {
  const std::string kFffd = "\xEF\xBF\xBD";
  struct Case {
    std::u16string utf16;
    std::string tail;  // an odd byte after the units
    std::string utf8;
  };
  const Case cases[] = {
      {u"a\xD83D" u"b", "", "a" + kFffd + "b"},            // high surrogate without its low one
      {u"a\xDE00" u"b", "", "a" + kFffd + "b"},            // low surrogate alone
      {u"a\xD83D", "", "a" + kFffd},                        // high surrogate at the end
      {u"a\xD83D\xD83D\xDE00", "", "a" + kFffd + "\xF0\x9F\x98\x80"},
      {u"ab", "x", "ab" + kFffd},                           // odd last byte
      {u"a\xD83D", "x", "a" + kFffd + kFffd},
  };
  for (const Case& c : cases) {
    for (bool little : {true, false}) {
      for (std::size_t piece : kPieces) {
        PiecewiseInput source{Utf16Bytes(c.utf16, little) + c.tail, piece};
        EXPECT_EQ(Drain(source, 1 << 20).text, "\xEF\xBB\xBF" + c.utf8) << (little ? "LE" : "BE") << " " << piece;
      }
    }
  }
}

// Everything else passes byte for byte: UTF-8 with or without its mark, a first byte that
// could begin a UTF-16 mark but does not, UTF-16 without a mark, no input at all.
TEST(EncodedInput, OtherInputsPassUnchanged) {
  const std::string inputs[] = {
      "1\t2\t3\n", "\xEF\xBB\xBF" "1\t2\t3\n", "\xFF", "\xFE", "\xFF" "abc\n", "\xFE" "\xFE\xFF",
      "\xFF\xFF\xFE", "a\xFF\xFE", Utf16Bytes(u"1\t2\t3\n", true, false), "",
  };
  for (const std::string& bytes : inputs) {
    for (std::size_t piece : kPieces) {
      PiecewiseInput source{bytes, piece};
      EXPECT_EQ(Drain(source, 1 << 20).text, bytes) << "pieces of " << piece;
    }
  }
}

// A UTF-8 input costs nothing beyond the first look: every read of the system fills the
// reader's own buffer, one system read per read.
TEST(EncodedInput, Utf8IsReadStraightIntoTheReadersBuffer) {
  PiecewiseInput source{std::string(100000, 'x') + "\n", 4096};
  EncodedInput input(source.file(), PiecewiseInput::Read);
  std::vector<char> buffer(1 << 16);
  std::size_t reads = 0;
  for (;;) {
    os::ErrorCode error = 0;
    const std::ptrdiff_t count = EncodedInput::Read(input.AsFile(), buffer.data(), buffer.size(), error);
    ASSERT_GE(count, 0);
    ++reads;
    if (count == 0) break;
  }
  EXPECT_EQ(source.buffers.size(), reads);
  for (const void* filled : source.buffers) EXPECT_EQ(filled, buffer.data());
}

// A read that fails after UTF-16 text: the text converted before goes out first, then the
// failure, with the system's reason.
TEST(EncodedInput, ReadFailureFollowsTheTextBeforeIt) {
  for (bool little : {true, false}) {
    for (std::size_t piece : {std::size_t{3}, std::size_t{1} << 20}) {
      PiecewiseInput source{Utf16Bytes(u"1\t2\t3\n4", little), piece, true};
      const Drained drained = Drain(source, 1 << 20);
      EXPECT_TRUE(drained.failed);
      EXPECT_EQ(drained.text, "\xEF\xBB\xBF" "1\t2\t3\n4");
    }
  }
  PiecewiseInput oneByte{"\xFF", 1, true};
  const Drained drained = Drain(oneByte, 16);
  EXPECT_TRUE(drained.failed);
  EXPECT_EQ(drained.text, "\xFF");
}

struct CliOutcome {
  int exitCode;
  std::string out, err;
};

CliOutcome RunOnFile(std::vector<std::string_view> arguments, std::string_view contents) {
  testing::TempFile in(contents);
  testing::CapturedOutputs::Clear();
  const FileCalls calls{os::Read, testing::CapturedOutputs::Write};
  const int exitCode = RunCli(arguments,
                              os::StandardFiles{in.file(), testing::CapturedOutputs::kOutput,
                                                testing::CapturedOutputs::kError},
                              calls);
  return CliOutcome{exitCode, testing::CapturedOutputs::texts[testing::CapturedOutputs::kOutput],
             testing::CapturedOutputs::texts[testing::CapturedOutputs::kError]};
}

// The tool answers a UTF-16 file (on standard input, every subcommand) exactly as its UTF-8
// twin, echoed texts included.
TEST(EncodedInput, TheToolAnswersUtf16AsUtf8) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::u16string_view utf16;
    std::u8string_view utf8;
  };
  const Case cases[] = {
      {{"solve", "--separator", ","}, u"1\t-3\t2\r\n0\t\t\r\näpfel\t1\t2\r\n1\t2\r\n", u8"1\t-3\t2\r\n0\t\t\r\näpfel\t1\t2\r\n1\t2\r\n"},
      {{"read", "--separator", "."}, u"1.5\n\U0001F600\n2\u2028", u8"1.5\n\U0001F600\n2\u2028"},
      {{"format"}, u"3fffc000000000000000\r\nzz\r\n", u8"3fffc000000000000000\r\nzz\r\n"},
  };
  for (const Case& c : cases) {
    const std::string utf8(reinterpret_cast<const char*>(c.utf8.data()), c.utf8.size());
    const CliOutcome expected = RunOnFile(c.arguments, utf8);
    EXPECT_EQ(expected.exitCode, 0);
    EXPECT_NE(expected.out, "");
    for (bool little : {true, false}) {
      const CliOutcome run = RunOnFile(c.arguments, Utf16Bytes(c.utf16, little));
      EXPECT_EQ(run.exitCode, expected.exitCode) << c.arguments[0];
      EXPECT_EQ(run.out, expected.out) << c.arguments[0] << (little ? " LE" : " BE");
      EXPECT_EQ(run.err, expected.err) << c.arguments[0];
    }
  }
}

}  // namespace
}  // namespace velmor::cli
