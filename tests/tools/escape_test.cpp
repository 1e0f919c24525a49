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
      // UTF-8, the replacement character and bytes of C1 controls are copied as they stand.
      {"\xC3\xA4\xEF\xBF\xBD\xC2\x85", "\xC3\xA4\xEF\xBF\xBD\xC2\x85"},
      {"\x80\xff", "\x80\xff"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Escaped(c.text), c.expected) << ::testing::PrintToString(c.text);
}

// Every byte value, alone and between others: the escaped text holds no control character,
// and it reads back to exactly the original.
TEST(Escape, EveryByteReadsBackExactly) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    for (const std::string& text : {std::string(1, byte), "a" + std::string(1, byte) + "\\b"}) {
      const std::string escaped = Escaped(text);
      std::string back;
      ASSERT_TRUE(test::UnescapeCliText(escaped, back)) << "byte " << value << ": " << escaped;
      EXPECT_EQ(back, text) << "byte " << value;
    }
  }
}

}  // namespace
}  // namespace velmor::cli
