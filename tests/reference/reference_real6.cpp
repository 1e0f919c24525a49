// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/reference_real6.h"

#include <cstdio>

namespace velmor::reference {
namespace {

constexpr int kFractionBits = 39;
constexpr int kExponentBias = 129;  // value = 1.f * 2^(e - 129)
constexpr int kLargestExponent = 255;

}  // namespace

mpq_class Real6Value(const Real6Bytes& bytes) {
  const int e = bytes[0];
  if (e == 0) return 0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  fraction &= (std::uint64_t{1} << kFractionBits) - 1;
  const bool negative = (bytes[5] & 0x80) != 0;
  // (2^39 + f) * 2^(e - 129 - 39)
  mpq_class value(mpz_class(static_cast<unsigned long>((std::uint64_t{1} << kFractionBits) | fraction)));
  const long shift = e - kExponentBias - kFractionBits;
  if (shift >= 0)
    value.get_num() <<= shift;
  else
    value.get_den() <<= -shift;
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

ExtendedBits WidenReal6(const Real6Bytes& bytes) { return NearestExtended(Real6Value(bytes)); }

std::optional<Real6Bytes> NarrowToReal6(ExtendedBits x) {
  const Decoded d = Decode(x);
  if (d.kind == PatternKind::Zero) return Real6Bytes{};
  if (d.kind != PatternKind::Finite) return std::nullopt;
  // |x| = m * 2^k. Keep 40 significant bits of m; the first bit dropped decides (a half
  // rounds away from zero, since a set half bit rounds up whatever follows it).
  mpz_class m = d.significand;
  long k = d.exponent;
  const long length = static_cast<long>(mpz_sizeinbase(m.get_mpz_t(), 2));
  mpz_class kept;
  if (length <= 40) {
    kept = m << (40 - length);
  } else {
    kept = m >> (length - 40);
    if (mpz_tstbit(m.get_mpz_t(), length - 41)) ++kept;
  }
  // |x| ~ kept * 2^(k + length - 40); with kept in [2^39, 2^40] after the carry.
  long unitExponent = k + length - 40;
  if (kept == mpz_class(1) << 40) {
    kept >>= 1;
    ++unitExponent;
  }
  // kept * 2^u = (kept / 2^39) * 2^(u + 39) = 1.f * 2^(e - 129)
  const long e = unitExponent + kFractionBits + kExponentBias;
  if (e <= 0) return Real6Bytes{};
  if (e > kLargestExponent) return std::nullopt;
  const std::uint64_t fraction =
      static_cast<std::uint64_t>(mpz_get_ui(kept.get_mpz_t())) & ((std::uint64_t{1} << kFractionBits) - 1);
  Real6Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (d.negative) bytes[5] |= 0x80;
  return bytes;
}

std::string Real6Hex(const Real6Bytes& bytes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return text;
}

}  // namespace velmor::reference
