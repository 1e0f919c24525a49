// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/reference_solver.h"

namespace velmor::reference {
namespace {

// A store failed: the destination is untouched and the solve is abandoned.
struct StoreFailed {};

ExtendedBits Half() { return NearestExtended(mpq_class(1, 2)); }

// Narrows `x` into `destination`; a flagged operation or a value out of range abandons the
// solve and leaves the destination as it was.
void Store(ExtendedBits x, const Flags& flags, Real6Bytes& destination) {
  // The arithmetic in the first argument has finished by the time this runs, so its flags are
  // already visible here. Solve passes the same Flags object to each step.
  if (flags.Failure()) throw StoreFailed{};
  const auto narrowed = NarrowToReal6(x);
  if (!narrowed) throw StoreFailed{};
  destination = *narrowed;
}

}  // namespace

Outcome Solve(StoredValues& v, Formula formula) {
  const auto W = WidenReal6;
  try {
    // An a with exponent byte 0 widens to zero whatever its other bytes hold, and ends here before
    // a division or a store.
    if (IsZero(W(v.a))) return Outcome::ZeroA;
    Flags f;
    Store(Divide(W(v.b), W(v.a), f), f, v.p);
    Store(Divide(W(v.c), W(v.a), f), f, v.q);
    // D is (p/2)^2 - q, taken from the stored p and q, so their rounding to 40 bits carries into
    // it. With p = -6 and q = 8, D is 1, t is 3, r is 1 and the roots are 4 and 2.
    const ExtendedBits half = Multiply(W(v.p), Half(), f);
    Store(Subtract(Multiply(half, half, f), W(v.q), f), f, v.D);

    // The stored D decides, so a difference of either sign that narrowed to six zero bytes gives
    // DoubleRoot.
    const int sign = Compare(W(v.D), ExtendedZero());
    if (sign < 0) return Outcome::NoRealRoot;
    const ExtendedBits t = Multiply(Negate(W(v.p)), Half(), f);
    if (sign == 0) {
      Store(t, f, v.x1);
      return Outcome::DoubleRoot;
    }
    const ExtendedBits r = SquareRoot(W(v.D), f);
    const int tSign = Compare(t, ExtendedZero());
    // Sound combines t and r only where their signs agree, which avoids cancellation, and takes
    // the other root from x1 * x2 = q.
    if (formula == Formula::Naive || tSign == 0) {
      Store(Add(r, t, f), f, v.x1);
      Store(Subtract(t, r, f), f, v.x2);
    } else if (tSign > 0) {
      Store(Add(r, t, f), f, v.x1);
      // x1 has to be stored first, because the divisor is its narrowed value.
      Store(Divide(W(v.q), W(v.x1), f), f, v.x2);
    } else {
      Store(Subtract(t, r, f), f, v.x2);
      Store(Divide(W(v.q), W(v.x2), f), f, v.x1);
    }
    return Outcome::TwoRoots;
  } catch (const StoreFailed&) {
    return Outcome::Overflow;
  }
}

std::string Describe(const StoredValues& v) {
  return "a=" + Real6Hex(v.a) + " b=" + Real6Hex(v.b) + " c=" + Real6Hex(v.c) +
         " p=" + Real6Hex(v.p) + " q=" + Real6Hex(v.q) + " D=" + Real6Hex(v.D) +
         " x1=" + Real6Hex(v.x1) + " x2=" + Real6Hex(v.x2);
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::ZeroA: return "ZeroA";
    case Outcome::TwoRoots: return "TwoRoots";
    case Outcome::DoubleRoot: return "DoubleRoot";
    case Outcome::NoRealRoot: return "NoRealRoot";
    case Outcome::Overflow: return "Overflow";
  }
  return "?";
}

}  // namespace velmor::reference
