// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/wide_text.h"

#include <windows.h>

#include "core/utf8.h"

namespace velmor::win32 {

// Converts text between UTF-8 and UTF-16, in each direction by calling the system converter twice:
// first with no buffer to learn the length, then into a string of exactly that size.
std::wstring Widen(std::string_view text) {
  const std::string valid = utf8::Sanitize(text);
  // The converter treats a length of zero as an error, so empty text returns here. Passing the
  // explicit size below keeps a terminating null out of the count.
  if (valid.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, valid.data(), static_cast<int>(valid.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, valid.data(), static_cast<int>(valid.size()), wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  // Without WC_ERR_INVALID_CHARS a lone surrogate is written as U+FFFD.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace velmor::win32
