// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/solver.h"

namespace velmor {
namespace {

// Stores a result and returns it as read back from its store, rounded to the Real6.
// A failure flag raised by the arithmetic so far fails the store (none can arise from
// stored operands with a non-zero a); the narrowing raises EOverflow for what fits no Real6.
inline Extended Store(Extended value, const ExtendedStatus& status, Real6& destination) {
  if (status.Any(extended_flags::kFailures)) RaiseOnFailureFlags(status);
  return StoreAndReadBack(value, destination);
}

// What is read back from a store is +0 or a normal number of at least 2^-128, so its sign
// and whether it is zero are told by its bits, and halving it is one step of its exponent:
// the same as comparing with zero and multiplying by 0.5, without the general operations.
bool IsZeroStored(Extended x) { return x.bits().significand == 0; }
bool IsPositiveStored(Extended x) { return !IsZeroStored(x) && !x.bits().negative(); }
Extended HalfOfStored(Extended x) {
  ExtendedBits bits = x.bits();
  bits.signExponent = static_cast<std::uint16_t>(bits.signExponent - (bits.significand != 0 ? 1 : 0));
  return Extended(bits);
}

}  // namespace

SolveOutcome SolveQuadratic(SolverValues& v, RootFormula formula) {
  if (v.a.IsZero()) return SolveOutcome::ZeroA;
  ExtendedStatus s;

  const Extended a = Real6ToExtended(v.a);
  const Extended p = Store(Divide(Real6ToExtended(v.b), a, s), s, v.p);
  const Extended q = Store(Divide(Real6ToExtended(v.c), a, s), s, v.q);
  const Extended halfP = HalfOfStored(p);  // p * 0.5, exact
  const Extended d = Store(Subtract(Multiply(halfP, halfP, s), q, s), s, v.D);

  if (IsPositiveStored(d)) {
    // -p * 0.5 is the negated p * 0.5: the rounding is symmetric about zero.
    const Extended t = Negate(halfP);
    const Extended r = SquareRoot(d, s);
    if (formula == RootFormula::Naive || IsZeroStored(t)) {
      Store(Add(r, t, s), s, v.x1);
      Store(Subtract(t, r, s), s, v.x2);
    } else {
      // The larger root adds two terms of one sign: r + t into x1 when t > 0, t - r into x2
      // when t < 0; the smaller root follows from x1 * x2 = q. The sign of t is a coin toss,
      // so it picks the operand's sign and the stores rather than a branch: t + r and t - r
      // are t plus r with the sign of t (addition is commutative, bit for bit).
      const bool negative = t.bits().negative();
      ExtendedBits rWithSignOfT = r.bits();
      rWithSignOfT.signExponent = static_cast<std::uint16_t>(rWithSignOfT.signExponent | (t.bits().signExponent & 0x8000));
      Real6& larger = negative ? v.x2 : v.x1;
      Real6& smaller = negative ? v.x1 : v.x2;
      const Extended root = Store(AddOfOneSign(t, Extended(rWithSignOfT), s), s, larger);
      Store(Divide(q, root, s), s, smaller);
    }
    return SolveOutcome::TwoRoots;
  }
  if (IsZeroStored(d)) {
    Store(Negate(halfP), s, v.x1);  // -p * 0.5, exact; -0 narrows to six zero bytes
    return SolveOutcome::DoubleRoot;
  }
  return SolveOutcome::NoRealRoot;
}

void ResetSolverValues(SolverValues& values) noexcept {
  for (Real6* field : {&values.a, &values.b, &values.c, &values.p, &values.q, &values.D})
    *field = Real6{};
}

}  // namespace velmor
