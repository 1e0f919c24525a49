// Reads velmor-cli's escaped message text back, for the tests and the fuzzer that check the
// escaping. Strict: false for anything the escaping never writes (a control character, a
// lone backslash, an unknown or upper-case escape, a \x for a character with a letter of
// its own or for one that needs no escape), so that only the one canonical form reads back.
#pragma once

#include <string>
#include <string_view>

namespace velmor::test {

inline bool UnescapeCliText(std::string_view text, std::string& out) {
  const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1; };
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
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        const int value = high * 16 + low;
        if (value == '\t' || value == '\r' || value == '\n' || !(value < 0x20 || value == 0x7F)) return false;
        out.push_back(static_cast<char>(value));
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace velmor::test
