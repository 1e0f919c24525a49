// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/escape.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmor::cli {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The lead bytes of C1 controls (U+0080-U+009F: C2 80-9F) and of the line and paragraph
// separators (U+2028, U+2029: E2 80 A8, E2 80 A9).
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kSeparatorLead = 0xE2;

// The bytes that are escaped, or may begin a character that is, looked up rather than
// compared: messages are copied through here a byte at a time.
constexpr auto kSpecialBytes = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 0x20; ++byte) table[byte] = true;
  table[0x7F] = true;
  table['\\'] = true;
  table[kC1Lead] = true;
  table[kSeparatorLead] = true;
  return table;
}();

bool IsSpecial(char ch) { return kSpecialBytes[static_cast<unsigned char>(ch)]; }

void AppendHex(std::uint32_t value, int digits, std::string& out) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

// The code point to write as \uHHHH when one of those characters starts `text`, else 0.
std::uint32_t UnicodeEscapedAt(std::string_view text) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  if (byte(0) == kC1Lead && byte(1) >= 0x80 && byte(1) <= 0x9F) return byte(1);
  if (byte(0) == kSeparatorLead && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9))
    return 0x2000 | (byte(2) - 0x80);
  return 0;
}

// Writes the escape of the special byte or character at the start of `text`; returns how
// many bytes it stands for (a lead byte that begins no escaped character is copied).
std::size_t AppendEscapeAt(std::string_view text, std::string& out) {
  const char ch = text[0];
  const auto byte = static_cast<unsigned char>(ch);
  if (byte == kC1Lead || byte == kSeparatorLead) {
    const std::uint32_t codePoint = UnicodeEscapedAt(text);
    if (codePoint == 0) {
      out.push_back(ch);
      return 1;
    }
    out.append("\\u");
    AppendHex(codePoint, 4, out);
    return codePoint < 0x100 ? 2 : 3;
  }
  out.push_back('\\');
  switch (ch) {
    case '\\': out.push_back('\\'); return 1;
    case '\t': out.push_back('t'); return 1;
    case '\r': out.push_back('r'); return 1;
    case '\n': out.push_back('n'); return 1;
    default: break;
  }
  out.push_back('x');
  AppendHex(byte, 2, out);
  return 1;
}

}  // namespace

void AppendEscaped(std::string_view text, std::string& out) {
  // Runs of plain bytes are copied whole: most messages hold no byte to escape at all.
  auto plainStart = text.begin();
  for (;;) {
    const auto special = std::find_if(plainStart, text.end(), IsSpecial);
    out.append(plainStart, special);
    if (special == text.end()) return;
    plainStart = special + static_cast<std::ptrdiff_t>(AppendEscapeAt(text.substr(static_cast<std::size_t>(special - text.begin())), out));
  }
}

}  // namespace velmor::cli
