// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps its texts in UTF-8; the window system takes and gives UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace velmor::win32 {

// UTF-8 to UTF-16; every byte of an invalid sequence becomes U+FFFD.
std::wstring Widen(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, so that one character typed stays one
// character counted, as on Linux.
std::string Narrow(std::wstring_view text);

}  // namespace velmor::win32
