// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/exact_extended.h"

#include <cstdio>
#include <string>

namespace velmor::reference {
namespace {

// Computes x87 extended arithmetic exactly with GMP rationals, as a model for other results to be
// compared with. An operation decodes its operands into sign, integer significand and exponent,
// settles NaN, infinity and zero cases by rule, and computes the rest exactly. RoundToExtended
// then turns the rational into the ten bytes, using ScaleDown for the quotient and the remainder's
// relation to half a unit. Special cases must come before the rational arithmetic, which has no
// NaN, infinity or negative zero. Flags are set and not cleared, so one object can gather them
// over several operations.
constexpr std::uint16_t kSignBit = 0x8000;
// The processor's default NaN ("real indefinite"), the result of an invalid operation.
constexpr ExtendedBits kIndefinite{0xC000000000000000, 0xFFFF};

ExtendedBits Pack(bool negative, int biasedExponent, std::uint64_t significand) {
  return ExtendedBits{significand,
                      static_cast<std::uint16_t>((negative ? kSignBit : 0) | biasedExponent)};
}

mpz_class Power2(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 2, n);
  return p;
}

std::uint64_t ToUint64(const mpz_class& value) {
  // mpz_get_ui is 64 bits wide on x86-64 Linux.
  return static_cast<std::uint64_t>(mpz_get_ui(value.get_mpz_t()));
}

// floor(value / 2^e) and whether the division left a remainder, with the remainder's
// relation to half a unit: -1 below, 0 exactly half, +1 above (meaningless if exact).
struct Scaled {
  mpz_class quotient;
  bool exact = true;
  int halfRelation = -1;
};

// Splits the value into whole units of 2^e. The value must be positive: zero has no set bit for
// mpz_scan1 to find, so the integer path could not judge it. Both calling functions pass
// magnitudes above zero and read only the sign of halfRelation.
Scaled ScaleDown(const mpq_class& value, long e) {
  if (value.get_den() == 1) {  // an integer: shifts alone, no division
    Scaled s;
    const mpz_class& integer = value.get_num();
    if (e <= 0) {
      s.quotient = integer << -e;
      return s;
    }
    mpz_fdiv_q_2exp(s.quotient.get_mpz_t(), integer.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
    const long lowestSetBit = static_cast<long>(mpz_scan1(integer.get_mpz_t(), 0));
    // The division is exact when no set bit lies below bit e. Otherwise bit e-1 is the half, and a
    // set bit below it puts the remainder above. For 11 (binary 1011) and e = 2 the quotient is 2
    // and bits 1 and 0 are set, so 2.75 lies above the half.
    s.exact = lowestSetBit >= e;
    if (!mpz_tstbit(integer.get_mpz_t(), static_cast<mp_bitcnt_t>(e - 1)))
      s.halfRelation = -1;
    else
      s.halfRelation = lowestSetBit < e - 1 ? 1 : 0;
    return s;
  }
  mpz_class numerator = value.get_num();
  mpz_class denominator = value.get_den();
  if (e >= 0)
    denominator <<= e;
  else
    numerator <<= -e;
  Scaled s;
  mpz_class remainder;
  mpz_fdiv_qr(s.quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(),
              denominator.get_mpz_t());
  s.exact = remainder == 0;
  s.halfRelation = cmp(mpz_class(remainder * 2), denominator);
  return s;
}

bool IsNaNLike(const Decoded& d) {
  return d.kind == PatternKind::NaN || d.kind == PatternKind::Unsupported;
}

// The result of an operation with a NaN or unsupported operand.
ExtendedBits PropagateNaN(const Decoded& a, ExtendedBits aBits, const Decoded& b,
                          ExtendedBits bBits, Flags& flags) {
  if (a.kind == PatternKind::Unsupported || b.kind == PatternKind::Unsupported) {
    flags.invalid = true;
    return kIndefinite;
  }
  // A signalling NaN (quiet bit clear) is invalid and comes back quieted.
  auto quiet = [&](const Decoded& d, ExtendedBits bits) {
    if (d.kind == PatternKind::NaN && !(bits.significand & (kIntegerBit >> 1)))
      flags.invalid = true;
    bits.significand |= kIntegerBit >> 1;
    return bits;
  };
  if (a.kind == PatternKind::NaN && b.kind == PatternKind::NaN) {
    // Both are quieted before the choice, so a signalling NaN raises invalid even when the other
    // one is returned. Equal significands give the first operand.
    const ExtendedBits qa = quiet(a, aBits), qb = quiet(b, bBits);
    return qa.significand >= qb.significand ? qa : qb;
  }
  return a.kind == PatternKind::NaN ? quiet(a, aBits) : quiet(b, bBits);
}

// NaN and infinity come back as 0 here, so the operations must deal with them first. GMP's
// comparisons need the canonical form, which also turns 2^63/2^63 into 1/1 and so lets ScaleDown
// take its integer path.
mpq_class Magnitude(const Decoded& d) {
  if (d.kind != PatternKind::Finite) return 0;
  mpq_class m(d.significand);
  if (d.exponent >= 0)
    m.get_num() <<= d.exponent;
  else
    m.get_den() <<= -d.exponent;
  m.canonicalize();
  return m;
}

mpq_class Signed(const Decoded& d) {
  mpq_class m = Magnitude(d);
  return d.negative ? mpq_class(-m) : m;
}

ExtendedBits RoundSigned(const mpq_class& value, bool negativeIfZero, Flags& flags) {
  const int sign = sgn(value);
  if (sign == 0) return ExtendedZero(negativeIfZero);
  return RoundToExtended(sign < 0, abs(value), flags);
}

}  // namespace

PatternKind KindOf(ExtendedBits bits) {
  const int biased = bits.biasedExponent();
  const bool integerBit = (bits.significand & kIntegerBit) != 0;
  if (biased == kMaxBiasedExponent) {
    if (!integerBit) return PatternKind::Unsupported;
    return (bits.significand << 1) == 0 ? PatternKind::Infinity : PatternKind::NaN;
  }
  if (biased == 0) return bits.significand == 0 ? PatternKind::Zero : PatternKind::Finite;
  return integerBit ? PatternKind::Finite : PatternKind::Unsupported;
}

Decoded Decode(ExtendedBits bits) {
  Decoded d;
  d.kind = KindOf(bits);
  d.negative = bits.negative();
  if (d.kind == PatternKind::Finite) {
    mpz_import(d.significand.get_mpz_t(), 1, 1, sizeof bits.significand, 0, 0,
               &bits.significand);
    // Exponent field 0 (subnormals and pseudo-denormals) means the exponent of field 1.
    const int biased = bits.biasedExponent() == 0 ? 1 : bits.biasedExponent();
    // The significand counts as an integer, hence the 63 taken off: 1.0 has field 16383 and
    // significand 2^63, so its exponent is -63.
    d.exponent = biased - kExtendedBias - 63;
  }
  return d;
}

mpq_class ExactValue(ExtendedBits bits) { return Signed(Decode(bits)); }

// The bit lengths place the first quotient between 2^62 and 2^64, so at most one step down is
// needed. For 1/3 they give e = -64 and 2^64/3, which is below 2^63; e = -65 fits, the remainder
// is above half, and the significand becomes 0xAAAAAAAAAAAAAAAB with biased exponent 16381.
ExtendedBits RoundToExtended(bool negative, const mpq_class& magnitude, Flags& flags) {
  if (sgn(magnitude) == 0) return ExtendedZero(negative);
  // First guess of the exponent that puts the significand in [2^63, 2^64), then correct it.
  long e = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2)) - 63;
  static const mpz_class low = Power2(63), high = Power2(64);
  Scaled s = ScaleDown(magnitude, e);
  while (s.quotient >= high) s = ScaleDown(magnitude, ++e);
  while (s.quotient < low) s = ScaleDown(magnitude, --e);
  const bool tiny = e < kLowestUnitExponent;
  if (tiny) {
    e = kLowestUnitExponent;
    // The exact value is scaled again at the coarser unit; rounding an already rounded 64-bit
    // result could turn a near-tie into a tie and go the wrong way.
    s = ScaleDown(magnitude, e);
  }
  mpz_class significand = s.quotient;
  if (!s.exact) {
    flags.inexact = true;
    if (tiny) flags.underflow = true;
    const bool up = s.halfRelation > 0 || (s.halfRelation == 0 && mpz_odd_p(significand.get_mpz_t()));
    if (up) ++significand;
    if (significand == high) {
      significand = low;
      ++e;
    }
  }
  // Below 2^63 the number is subnormal and stores field 0. A subnormal rounded up to exactly 2^63
  // gets -16445 + 63 + 16383 = 1, the smallest normal exponent.
  const long biased = significand >= low ? e + 63 + kExtendedBias : 0;
  if (biased >= kMaxBiasedExponent) {
    flags.overflow = true;
    flags.inexact = true;
    return ExtendedInfinity(negative);
  }
  return Pack(negative, static_cast<int>(biased), ToUint64(significand));
}

ExtendedBits NearestExtended(const mpq_class& value) {
  Flags ignored;
  return RoundSigned(value, false, ignored);
}

ExtendedBits Negate(ExtendedBits x) {
  x.signExponent ^= kSignBit;
  return x;
}

ExtendedBits Add(ExtendedBits aBits, ExtendedBits bBits, Flags& flags) {
  const Decoded a = Decode(aBits), b = Decode(bBits);
  if (IsNaNLike(a) || IsNaNLike(b)) return PropagateNaN(a, aBits, b, bBits, flags);
  const bool aInf = a.kind == PatternKind::Infinity, bInf = b.kind == PatternKind::Infinity;
  if (aInf && bInf && a.negative != b.negative) {
    flags.invalid = true;
    return kIndefinite;
  }
  if (aInf) return ExtendedInfinity(a.negative);
  if (bInf) return ExtendedInfinity(b.negative);
  // An exact zero sum is +0 under round to nearest, unless both addends are -0.
  const bool bothNegativeZero = a.kind == PatternKind::Zero && b.kind == PatternKind::Zero &&
                                a.negative && b.negative;
  return RoundSigned(Signed(a) + Signed(b), bothNegativeZero, flags);
}

ExtendedBits Subtract(ExtendedBits a, ExtendedBits b, Flags& flags) {
  const PatternKind kind = KindOf(b);
  // Negating would flip the sign of a NaN that Add hands back, so such operands go through
  // unchanged.
  if (kind == PatternKind::NaN || kind == PatternKind::Unsupported) return Add(a, b, flags);
  return Add(a, Negate(b), flags);
}

ExtendedBits Multiply(ExtendedBits aBits, ExtendedBits bBits, Flags& flags) {
  const Decoded a = Decode(aBits), b = Decode(bBits);
  if (IsNaNLike(a) || IsNaNLike(b)) return PropagateNaN(a, aBits, b, bBits, flags);
  const bool negative = a.negative != b.negative;
  const bool aInf = a.kind == PatternKind::Infinity, bInf = b.kind == PatternKind::Infinity;
  if ((aInf && b.kind == PatternKind::Zero) || (bInf && a.kind == PatternKind::Zero)) {
    flags.invalid = true;
    return kIndefinite;
  }
  if (aInf || bInf) return ExtendedInfinity(negative);
  return RoundToExtended(negative, Magnitude(a) * Magnitude(b), flags);
}

ExtendedBits Divide(ExtendedBits aBits, ExtendedBits bBits, Flags& flags) {
  const Decoded a = Decode(aBits), b = Decode(bBits);
  if (IsNaNLike(a) || IsNaNLike(b)) return PropagateNaN(a, aBits, b, bBits, flags);
  const bool negative = a.negative != b.negative;
  const bool aInf = a.kind == PatternKind::Infinity, bInf = b.kind == PatternKind::Infinity;
  const bool aZero = a.kind == PatternKind::Zero, bZero = b.kind == PatternKind::Zero;
  if ((aInf && bInf) || (aZero && bZero)) {
    flags.invalid = true;
    return kIndefinite;
  }
  if (aInf) return ExtendedInfinity(negative);
  if (bInf) return ExtendedZero(negative);
  // Reached only with a finite non-zero dividend, so infinity / 0 sets no flag. Returning here
  // also keeps a zero divisor out of the rational division, which GMP traps.
  if (bZero) {
    flags.zeroDivide = true;
    return ExtendedInfinity(negative);
  }
  return RoundToExtended(negative, Magnitude(a) / Magnitude(b), flags);
}

ExtendedBits SquareRoot(ExtendedBits aBits, Flags& flags) {
  const Decoded a = Decode(aBits);
  if (IsNaNLike(a)) return PropagateNaN(a, aBits, a, aBits, flags);
  // Precedes the sign test, so the root of -0 is -0 and not an invalid operation.
  if (a.kind == PatternKind::Zero) return aBits;
  if (a.negative) {
    flags.invalid = true;
    return kIndefinite;
  }
  if (a.kind == PatternKind::Infinity) return aBits;
  // |a| = m * 2^x. Shift m so that the exponent is even and the integer root has at least
  // 66 bits; a non-zero remainder then lies strictly between two integers, so adding half
  // a unit as a sticky mark rounds exactly as the irrational root would.
  mpz_class m = a.significand;
  long x = a.exponent;
  // For 2.0, m is 2^63 and x is -62: the shift stays 140, m becomes 2^203 with x = -202, and the
  // root of 102 bits is scaled by 2^-101. For 1.0, x is -63, so the shift becomes 141.
  long shift = 140;
  if ((x - shift) % 2 != 0) ++shift;
  m <<= shift;
  x -= shift;
  mpz_class root, remainder;
  mpz_sqrtrem(root.get_mpz_t(), remainder.get_mpz_t(), m.get_mpz_t());
  mpq_class value(root);
  if (remainder != 0) value = mpq_class(root * 2 + 1, 2);
  const long halfExponent = x / 2;
  if (halfExponent >= 0)
    value.get_num() <<= halfExponent;
  else
    value.get_den() <<= -halfExponent;
  value.canonicalize();
  // Halving the exponent keeps the root well inside the range, so inexact is the only flag there
  // is to pass on.
  Flags local;
  ExtendedBits result = RoundToExtended(false, value, local);
  if (remainder != 0) local.inexact = true;
  flags.inexact = flags.inexact || local.inexact;
  return result;
}

ExtendedBits RoundToInteger(ExtendedBits aBits, Flags& flags) {
  const Decoded a = Decode(aBits);
  if (IsNaNLike(a)) return PropagateNaN(a, aBits, a, aBits, flags);
  if (a.kind != PatternKind::Finite || a.exponent >= 0) return aBits;
  // The unit is 1 here, and rounding the magnitude treats both signs alike. 2.5 gives quotient 2
  // and a tie, and stays at 2 since that is even; 3.5 goes to 4, and -0.25 ends as -0.
  const Scaled s = ScaleDown(Magnitude(a), 0);
  mpz_class integer = s.quotient;
  if (!s.exact) {
    flags.inexact = true;
    if (s.halfRelation > 0 || (s.halfRelation == 0 && mpz_odd_p(integer.get_mpz_t()))) ++integer;
  }
  if (integer == 0) return ExtendedZero(a.negative);
  return RoundToExtended(a.negative, mpq_class(integer), flags);
}

int Compare(ExtendedBits a, ExtendedBits b) {
  const Decoded da = Decode(a), db = Decode(b);
  // Infinities rank outside the finite values, whose rank 0 sends them on to the exact comparison,
  // where -0 and +0 are both the rational 0. Two infinities of one sign are equal.
  auto rank = [](const Decoded& d) {
    return d.kind == PatternKind::Infinity ? (d.negative ? -1 : 1) : 0;
  };
  if (rank(da) != rank(db)) return rank(da) < rank(db) ? -1 : 1;
  if (rank(da) != 0) return 0;
  return cmp(Signed(da), Signed(db));
}

bool IsZero(ExtendedBits x) { return KindOf(x) == PatternKind::Zero; }

ExtendedBits ExtendedZero(bool negative) { return Pack(negative, 0, 0); }
ExtendedBits ExtendedInfinity(bool negative) {
  return Pack(negative, kMaxBiasedExponent, kIntegerBit);
}
ExtendedBits FromInteger(long value) { return NearestExtended(mpq_class(value)); }

std::string Hex(ExtendedBits bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(bits.signExponent),
                static_cast<unsigned long long>(bits.significand));
  return text;
}

}  // namespace velmor::reference
