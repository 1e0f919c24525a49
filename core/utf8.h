// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 helpers: texts are UTF-8 strings, and limits count characters, not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::utf8 {

// Number of characters in `text`; each byte of an invalid sequence counts as one.
std::size_t CountCharacters(std::string_view text);

// `text` with every byte of an invalid sequence replaced by U+FFFD, so that a message that
// echoes outside input is always valid UTF-8. Valid text comes back unchanged.
std::string Sanitize(std::string_view text);

}  // namespace velmor::utf8
