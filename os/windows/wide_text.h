// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps its texts in UTF-8; Windows takes and gives UTF-16. The one pair of
// conversions between them, for os/windows/ and the native window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::os {

// UTF-8 to UTF-16; an invalid byte sequence becomes U+FFFD.
std::wstring Wide(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, so that one character typed stays one
// character counted, as on Linux.
std::string Utf8(std::wstring_view text);
std::string Utf8(const wchar_t* text, std::size_t count);

}  // namespace velmor::os
