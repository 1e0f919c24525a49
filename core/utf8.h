// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 helpers: texts are UTF-8 strings, and limits count characters, not bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::utf8 {

namespace detail {

// Length of the valid UTF-8 sequence that starts at text[i], or 0 if none does there.
constexpr std::size_t ValidSequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace detail

// Number of characters in `text`; each byte of an invalid sequence counts as one. Constant
// where `text` is, so that limits derived from a message's length are computed, not typed.
constexpr std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t length = detail::ValidSequenceAt(text, i);
    i += length ? length : 1;
  }
  return count;
}

// `text` with every byte of an invalid sequence replaced by U+FFFD, so that a message that
// echoes outside input is always valid UTF-8. Valid text comes back unchanged.
std::string Sanitize(std::string_view text);
// The same appended to `out`; plain ASCII, the common case, is copied as it stands.
void AppendSanitized(std::string_view text, std::string& out);

}  // namespace velmor::utf8
