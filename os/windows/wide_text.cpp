// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace velmor::os {

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  // Without MB_ERR_INVALID_CHARS the system writes U+FFFD for what is not UTF-8.
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(const wchar_t* text, std::size_t count) {
  if (count == 0) return {};
  // Without WC_ERR_INVALID_CHARS a lone surrogate is written as U+FFFD.
  const int size = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string Utf8(std::wstring_view text) { return Utf8(text.data(), text.size()); }

}  // namespace velmor::os
