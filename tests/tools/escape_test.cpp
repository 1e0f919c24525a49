// Echoed texts in velmor-cli's output: escaped so that they break no line or field, and so
// that they read back unambiguously.
#include "tools/escape.h"

#include <gtest/gtest.h>

#include <string>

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

// Reads an escaped text back; false where it holds anything the escaping never writes.
bool Unescape(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out.push_back('\\'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case 'n': out.push_back('\n'); break;
      case 'x': {
        if (i + 2 >= text.size()) return false;
        const std::string hex(text.substr(i + 1, 2));
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        out.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// Every byte value, alone and between others: the escaped text holds no control character,
// and it reads back to exactly the original.
TEST(Escape, EveryByteReadsBackExactly) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    for (const std::string& text : {std::string(1, byte), "a" + std::string(1, byte) + "\\b"}) {
      const std::string escaped = Escaped(text);
      std::string back;
      ASSERT_TRUE(Unescape(escaped, back)) << "byte " << value << ": " << escaped;
      EXPECT_EQ(back, text) << "byte " << value;
    }
  }
}

}  // namespace
}  // namespace velmor::cli
