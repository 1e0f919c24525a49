// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extended against the x87 on arbitrary 20-byte operand pairs (x86-64 only): every
// operation on the pair (both orders for the binary ones) must give the same ten bytes and
// the same six flags. Bytes 0-9 are the first operand, 10-19 the second, each significand
// first, then sign and exponent. Every operation starts from the flags of byte 20 (its low
// six bits; without it, from bits of the operands) already set, on both sides, and must
// add to them, never clear one.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/extended.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/x87.h"

using namespace velmor;

namespace {

std::string Hex(const ExtendedBits& bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x%016llx", bits.signExponent, static_cast<unsigned long long>(bits.significand));
  return text;
}

std::uint8_t initialFlags = 0;

void Require(const char* what, const ExtendedBits& a, const ExtendedBits& b, const x87::Result& ours,
             const x87::Result& theirs) {
  if (ours == theirs && (ours.flags & initialFlags) == initialFlags) return;
  fuzz::PropertyFailed(std::string(what) + " " + Hex(a) + " " + Hex(b) + " from flags " +
                       std::to_string(initialFlags) + ": x87 " + Hex(theirs.bits) + "/" +
                       std::to_string(theirs.flags) + ", ours " + Hex(ours.bits) + "/" + std::to_string(ours.flags));
}

using Binary = Extended (*)(Extended, Extended, ExtendedStatus&);
using Unary = Extended (*)(Extended, ExtendedStatus&);

void CheckBinary(const char* what, Binary ours, x87::Result (*theirs)(const ExtendedBits&, const ExtendedBits&),
                 const ExtendedBits& a, const ExtendedBits& b) {
  ExtendedStatus status{initialFlags};
  const Extended result = ours(Extended(a), Extended(b), status);
  x87::SetFlags(initialFlags);
  Require(what, a, b, {result.bits(), status.flags}, theirs(a, b));
}

void CheckUnary(const char* what, Unary ours, x87::Result (*theirs)(const ExtendedBits&), const ExtendedBits& a) {
  ExtendedStatus status{initialFlags};
  const Extended result = ours(Extended(a), status);
  x87::SetFlags(initialFlags);
  Require(what, a, a, {result.bits(), status.flags}, theirs(a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 20) return 0;
  ExtendedBits a, b;
  std::memcpy(&a.significand, data, 8);
  std::memcpy(&a.signExponent, data + 8, 2);
  std::memcpy(&b.significand, data + 10, 8);
  std::memcpy(&b.signExponent, data + 18, 2);
  x87::SetControlWord(x87::kStandingControlWord);
  initialFlags = static_cast<std::uint8_t>((size > 20 ? data[20] : data[0] ^ data[9] ^ data[19]) & extended_flags::kAll);

  for (int order = 0; order < 2; ++order) {
    const ExtendedBits& x = order ? b : a;
    const ExtendedBits& y = order ? a : b;
    CheckBinary("add", Add, x87::Add, x, y);
    CheckBinary("subtract", Subtract, x87::Subtract, x, y);
    CheckBinary("multiply", Multiply, x87::Multiply, x, y);
    CheckBinary("divide", Divide, x87::Divide, x, y);
    CheckUnary("sqrt", SquareRoot, x87::SquareRoot, x);
    CheckUnary("round", RoundToIntegral, x87::RoundToIntegral, x);

    ExtendedStatus status{initialFlags};
    const std::partial_ordering order87 = Compare(Extended(x), Extended(y), status);
    x87::SetFlags(initialFlags);
    const x87::CompareResult expected = x87::Compare(x, y);
    if (!(expected == x87::CompareResult{x87::OrderOf(order87), status.flags}) ||
        (status.flags & initialFlags) != initialFlags)
      fuzz::PropertyFailed("compare " + Hex(x) + " " + Hex(y) + ": order or flags differ");
    if (!(Negate(Extended(x)).bits() == x87::Negate(x).bits)) fuzz::PropertyFailed("negate " + Hex(x));
  }
  return 0;
}
