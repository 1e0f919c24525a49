// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the six-byte real: exact widening and the rounding narrowing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/reference/exact_extended.h"

namespace velmor::reference {

using Real6Bytes = std::array<std::uint8_t, 6>;

// The exact value of a six-byte pattern (exponent byte 0 is zero, whatever else it holds).
mpq_class Real6Value(const Real6Bytes& bytes);

// Widening: the Extended holding the exact value (+0 for exponent byte 0).
ExtendedBits WidenReal6(const Real6Bytes& bytes);

// Narrowing: the magnitude rounded to 40 significant bits, halfway cases away from zero;
// below 2^-128 after rounding it is six zero bytes; from 2^127 after rounding, and for
// infinities and NaNs, there is no result (the store fails with an overflow).
// Patterns the processor refuses as operands (unnormals) fail the same way.
std::optional<Real6Bytes> NarrowToReal6(ExtendedBits x);

std::string Real6Hex(const Real6Bytes& bytes);

}  // namespace velmor::reference
