// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quadratic solver: a*x^2 + b*x + c = 0 through the reduced equation x^2 + p*x + q = 0.
//
// Every intermediate value is stored as a Real6 and read back from there; the places of the
// stores decide the digits shown, so they are part of the behaviour.
#pragma once

#include "core/real6.h"

namespace velmor {

// The program's one record of stored values, all zero at start.
struct SolverValues {
  Real6 a, b, c;  // coefficients, stored by the solve command
  Real6 p, q;     // b/a and c/a
  Real6 D;        // (p/2)^2 - q, the discriminant of the reduced equation
  Real6 x1, x2;   // the roots
};

enum class SolveOutcome { ZeroA, TwoRoots, DoubleRoot, NoRealRoot };

// How two distinct roots are computed from t = -p/2 and r = sqrt(D).
enum class RootFormula {
  // The larger root first (r + t or t - r, whose terms share a sign), the other as q / x:
  // no cancellation.
  Sound,
  // x1 = r + t, x2 = t - r as they stand: loses the smaller root to cancellation when
  // |t| is much larger than it. Kept for comparison with results made that way.
  Naive,
};

// Expects a, b and c stored. Writes p, q, D and, by the outcome, x1 and x2.
// Raises EOverflow when p, q or D does not fit a Real6; the values stored before the failing
// store keep their new contents. Also raises EInvalidOp / EZeroDivide / EOverflow should the
// arithmetic flag one of them for a result about to be stored (none can arise from stored
// operands with a non-zero a).
SolveOutcome SolveQuadratic(SolverValues& values, RootFormula formula = RootFormula::Sound);

// Sets a, b, c, p, q and D to zero (x1 and x2 are left alone). Never fails.
void ResetSolverValues(SolverValues& values) noexcept;

}  // namespace velmor
