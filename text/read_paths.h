// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways TryStrToFloatBits reads a text, apart so that each can be held against the
// other: the general one for every text, and the quick one for the common short number.
#pragma once

#include <string_view>

#include "core/extended.h"

namespace velmor::read_paths {

// Every text: the value as StrToFloat gives it, or false for a text that is no number.
bool ReadAnyNumber(std::string_view text, char separator, ExtendedBits& value);

// A text of at most ten characters, an optional sign and digits with at most one separator
// before, among or after them, and nothing else: its value, by the same operations as ReadAnyNumber
// (the digits as one exact integer, then one division by 10^(digits after the separator)). False,
// with `value` untouched, for every other text, and for any text when the separator is a
// blank.
bool ReadPlainNumber(std::string_view text, char separator, ExtendedBits& value);

}  // namespace velmor::read_paths
