// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the quadratic solver on stored six-byte values.
#pragma once

#include <string>

#include "tests/reference/reference_real6.h"

namespace velmor::reference {

struct StoredValues {
  Real6Bytes a{}, b{}, c{}, p{}, q{}, D{}, x1{}, x2{};
  friend bool operator==(const StoredValues&, const StoredValues&) = default;
};

enum class Outcome { ZeroA, TwoRoots, DoubleRoot, NoRealRoot, Overflow };

enum class Formula { Sound, Naive };

// Solves on `values` (a, b, c stored) and returns the outcome; Overflow when a store failed
// (then the values hold what was stored before it).
Outcome Solve(StoredValues& values, Formula formula);

std::string Describe(const StoredValues& values);
const char* OutcomeName(Outcome outcome);

}  // namespace velmor::reference
