#include "core/solver.h"

#include <cmath>
#include <limits>

#include "core/fpu.h"

namespace velmor {
namespace {

// Stores a result and returns it as read back from its store, rounded to the Real6.
// Under masked exceptions an invalid operation leaves a NaN, a division by zero or an
// overflow an infinity, and every stored expression here carries such a value on to its
// result; so the status flags, slow to read, are consulted only for a result that is not
// finite, to name the failure. The narrowing raises EOverflow for what fits no Real6.
[[gnu::always_inline]] inline Extended Store(Extended value, Real6& destination) {
  if (!(std::fabs(value) <= std::numeric_limits<Extended>::max()))
    fpu::RaiseOnFailureFlags(fpu::StatusAfter(value));
  ExtendedToReal6(value, destination);
  return Real6ToExtended(destination);
}

}  // namespace

SolveOutcome SolveQuadratic(SolverValues& v, RootFormula formula) {
  if (v.a.IsZero()) return SolveOutcome::ZeroA;
  if (fpu::StatusWord() & fpu::kFailureFlags) fpu::ClearExceptions();  // not ours to report

  const Extended a = Real6ToExtended(v.a);
  const Extended p = Store(Real6ToExtended(v.b) / a, v.p);
  const Extended q = Store(Real6ToExtended(v.c) / a, v.q);
  const Extended halfP = p * 0.5L;
  const Extended d = Store(halfP * halfP - q, v.D);

  if (d > 0) {
    const Extended t = -p * 0.5L;
    const Extended r = std::sqrt(d);
    if (formula == RootFormula::Naive || t == 0) {
      Store(r + t, v.x1);
      Store(t - r, v.x2);
    } else if (t > 0) {
      // r + t adds two positive terms; the smaller root follows from x1 * x2 = q.
      const Extended x1 = Store(r + t, v.x1);
      Store(q / x1, v.x2);
    } else {
      const Extended x2 = Store(t - r, v.x2);
      Store(q / x2, v.x1);
    }
    return SolveOutcome::TwoRoots;
  }
  if (d == 0) {
    Store(-p * 0.5L, v.x1);  // exact; -0 narrows to six zero bytes
    return SolveOutcome::DoubleRoot;
  }
  return SolveOutcome::NoRealRoot;
}

void ResetSolverValues(SolverValues& values) noexcept {
  for (Real6* field : {&values.a, &values.b, &values.c, &values.p, &values.q, &values.D})
    *field = Real6{};
}

}  // namespace velmor
