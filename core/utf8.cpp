// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <algorithm>

namespace velmor::utf8 {

std::string Sanitize(std::string_view text) {
  std::string result;
  // Exact for valid text; each replaced byte grows to three, so broken input may reallocate.
  result.reserve(text.size());
  AppendSanitized(text, result);
  return result;
}

void AppendSanitized(std::string_view text, std::string& out) {
  // Without the cast, a signed char from 0x80 up would be negative and pass as ASCII.
  if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    out.append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = detail::ValidSequenceAt(text, i);
    if (length) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out.append("\xEF\xBF\xBD");  // U+FFFD
      // One byte only, so what follows is examined afresh: E2 41 gives U+FFFD, then "A".
      ++i;
    }
  }
}

}  // namespace velmor::utf8
