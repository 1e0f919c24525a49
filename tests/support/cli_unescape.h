// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads velmor-cli's escaped message text back, for the tests and the fuzzer that check the
// escaping. Strict: false for anything the escaping never writes (a control character, a
// lone backslash, an unknown or upper-case escape, a \x for a character with a letter of
// its own or for one that needs no escape, a C1 control or U+2028/U+2029 as it stands, a \u
// for any other character), so that only the one canonical form reads back.
#pragma once

#include <string>
#include <string_view>

namespace velmor::test {

inline bool UnescapeCliText(std::string_view text, std::string& out) {
  const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return false;
    if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) return false;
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
      case 'u': {
        if (i + 4 >= text.size()) return false;
        int value = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
          const int digit = hexDigit(text[i + k]);
          if (digit < 0) return false;
          value = value * 16 + digit;
        }
        if (value >= 0x80 && value <= 0x9F) {
          out.push_back('\xC2');
          out.push_back(static_cast<char>(value));
        } else if (value == 0x2028 || value == 0x2029) {
          out.append("\xE2\x80");
          out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else {
          return false;
        }
        i += 4;
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace velmor::test
