// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Echoed texts in velmor-cli's output: escaped so that they break no line or field, and so
// that they read back unambiguously.
#include "tools/escape.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/cli_unescape.h"

namespace velmor::cli {
namespace {

std::string Escaped(std::string_view text) {
  std::string out = "kept|";  // appending must not touch what is already there
  AppendEscaped(text, out);
  EXPECT_EQ(out.substr(0, 5), "kept|");
  return out.substr(5);
}

TEST(Escape, ControlCharactersAndBackslash) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"", ""},
      {"'1,5' ist kein gültiger Fließkommawert.", "'1,5' ist kein gültiger Fließkommawert."},
      {"\\", "\\\\"},
      {"1\t2", "1\\t2"},
      {"2\r", "2\\r"},
      {"a\nb", "a\\nb"},
      {std::string("\0", 1), "\\x00"},
      {"\x01\x08\x0b\x0c\x1b\x1f", "\\x01\\x08\\x0b\\x0c\\x1b\\x1f"},
      {"\x7f", "\\x7f"},
      {" ~", " ~"},  // the printable ends stay
      // An escape in the input is itself escaped, so it cannot pass for a TAB.
      {"\\t", "\\\\t"},
      {"C:\\temp\\x41", "C:\\\\temp\\\\x41"},
      // UTF-8 and the replacement character are copied as they stand, and so are stray bytes.
      {"\xC3\xA4\xEF\xBF\xBD", "\xC3\xA4\xEF\xBF\xBD"},
      {"\x80\xff\xC2\xE2\x80", "\x80\xff\xC2\xE2\x80"},
      // C1 controls, the line and the paragraph separator: line ends to some readers.
      {"\xC2\x80\xC2\x85\xC2\x9F", "\\u0080\\u0085\\u009f"},
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u2028b\\u2029"},
      // Their neighbours stay as they are.
      {"\xC2\xA0\xC2\x7F\xE2\x80\xA7\xE2\x80\xAA\xE2\x81\xA8", "\xC2\xA0\xC2\\x7f\xE2\x80\xA7\xE2\x80\xAA\xE2\x81\xA8"},
      // An escape in the input stays apart from a real one.
      {"\\u0085", "\\\\u0085"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Escaped(c.text), c.expected) << ::testing::PrintToString(c.text);
}

// Every byte value, alone, between others and after each lead byte of an escaped
// character: the escaped text holds no control character, and it reads back to exactly the
// original.
TEST(Escape, EveryByteReadsBackExactly) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    for (const std::string& text : {std::string(1, byte), "a" + std::string(1, byte) + "\\b",
                                    "\xC2" + std::string(1, byte), "\xE2\x80" + std::string(1, byte),
                                    "\xE2" + std::string(1, byte) + "\xA8"}) {
      const std::string escaped = Escaped(text);
      std::string back;
      ASSERT_TRUE(test::UnescapeCliText(escaped, back)) << "byte " << value << ": " << escaped;
      EXPECT_EQ(back, text) << "byte " << value;
    }
  }
}

// The reader the tests and the fuzzer use takes the one canonical form only: what the
// escaping never writes is refused.
TEST(Escape, StrictReaderRefusesEveryOtherForm) {
  for (const std::string text : {"\xC2\x85", "\xE2\x80\xA8", "\\u0041", "\\u00a0", "\\u0085x" "\\U0085",
                                 "\\u008F", "\\u202a", "\\u085", "\\x41", "\\x09", "\\", "\\q", "\t"}) {
    std::string back;
    EXPECT_FALSE(test::UnescapeCliText(text, back)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace velmor::cli
