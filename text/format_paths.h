// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways FormatFourDecimals takes to its text, apart so that each can be held against
// the other: the general one through the 18-digit decimal form, and the quick one that
// rounds the exact value to four places where that is known to give the same text.
#pragma once

#include "core/extended.h"
#include "text/format_float.h"

namespace velmor::format_paths {

// Both write as WriteFourDecimals does, at `out` with room for FourDecimalsText::kCapacity
// characters, and return the end of the text.

// The text by the 18-digit decimal form: every pattern.
char* FourPlacesFromDigitForm(const ExtendedBits& value, char separator, char* out);

// The text from the exact value of a normal x with 2^-14 <= |x| < 2^31, rounded once to
// four places (halves away from zero); null, with nothing written, for every other x and
// for an x within 2^-8 of a unit from a half, where the digit form may round the other way.
char* FourPlacesFromExactValue(const ExtendedBits& value, char separator, char* out);

// For a stored value (its widening has a 40-bit significand) with 2^-14 <= |x| < 2^31: its
// exact value rounded to four places, from the six bytes, with no margin around halves
// (none is needed at 40 bits); null, with nothing written, for every other value.
char* FourPlacesOfStoredValue(const Real6& value, char separator, char* out);

}  // namespace velmor::format_paths
