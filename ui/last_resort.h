// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The last-resort box's text: a failure that no message guard caught, where it was raised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor {

// The box's text is cut after this many characters.
inline constexpr std::size_t kLastResortMaxCharacters = 1024;

// "Exception <class> im Modul <module> bei <address>.\n<message>" with a "." added when the
// message is not empty and does not end in "."; the address in at least eight upper-case
// hexadecimal digits; cut after 1024 characters. The texts go in as they are, never as a
// pattern.
std::string LastResortText(std::string_view className, std::string_view moduleFileName,
                           std::uintptr_t moduleOffset, std::string_view message);

// The last-resort text of the failure being handled (to be called inside a catch block).
std::string LastResortTextForCurrentFailure();

}  // namespace velmor
