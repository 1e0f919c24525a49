// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 unit as a second, independent oracle for Extended (x86-64 tests only).
//
// Each operation runs one x87 instruction on the ten bytes given, under the control word
// the caller set (the tests use kStandingControlWord: 64-bit precision, to nearest, every
// exception masked), and returns the ten bytes of the result with the six sticky flags of
// the status word afterwards. The flags are not cleared first: the instruction adds to
// those already set, as SetFlags left them or an earlier instruction did. Loading and
// storing 80-bit values raises no flag, so the flags are the instructions' own.
#pragma once

#if !defined(__x86_64__)
#error "the x87 oracle needs an x86-64 processor"
#endif

#include <compare>
#include <cstdint>
#include <cstring>

#include "core/extended.h"

namespace velmor::x87 {

// 64-bit precision (PC = 11), to nearest (RC = 00), every exception masked.
inline constexpr std::uint16_t kStandingControlWord = 0x037F;

inline std::uint16_t ControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

inline std::uint16_t StatusWord() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

inline void ClearExceptions() { asm volatile("fnclex"); }

// Sets the six sticky flags of the status word to `flags` (every exception is masked, so
// a set flag traps nothing). The environment is stored, changed and loaded again.
inline void SetFlags(std::uint8_t flags) {
  struct Environment {  // the 28-byte layout of fnstenv in 32- and 64-bit mode
    std::uint16_t control, unused0, status, unused1, tags, unused2;
    std::uint32_t pointers[4];
  } environment;
  asm volatile("fnstenv %0" : "=m"(environment));
  environment.status = static_cast<std::uint16_t>((environment.status & ~0x3F) | (flags & 0x3F));
  asm volatile("fldenv %0" : : "m"(environment));
}

inline long double ToLongDouble(const ExtendedBits& bits) {
  long double x = 0;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.signExponent, 2);
  return x;
}

inline ExtendedBits FromLongDouble(long double x) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

inline Extended ToExtended(long double x) { return Extended(FromLongDouble(x)); }
inline long double ToLongDouble(Extended x) { return ToLongDouble(x.bits()); }

struct Result {
  ExtendedBits bits;
  std::uint8_t flags;
  friend bool operator==(const Result&, const Result&) = default;
};

// st(0) = a, st(1) = b; `instruction` computes st(0) = a op b.
#define VELMOR_X87_BINARY(name, instruction)                                                    \
  inline Result name(const ExtendedBits& a, const ExtendedBits& b) {                           \
    const long double x = ToLongDouble(a), y = ToLongDouble(b);                                \
    long double r;                                                                             \
    std::uint16_t sw;                                                                          \
    asm volatile("fldt %[y]\n\tfldt %[x]\n\t" instruction                            \
                 " %%st(1), %%st\n\tfstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[sw]"               \
                 : [r] "=m"(r), [sw] "=m"(sw)                                                  \
                 : [x] "m"(x), [y] "m"(y));                                                    \
    return {FromLongDouble(r), static_cast<std::uint8_t>(sw & 0x3F)};                          \
  }

VELMOR_X87_BINARY(Add, "fadd")
VELMOR_X87_BINARY(Subtract, "fsub")
VELMOR_X87_BINARY(Multiply, "fmul")
VELMOR_X87_BINARY(Divide, "fdiv")
#undef VELMOR_X87_BINARY

#define VELMOR_X87_UNARY(name, instruction)                                                     \
  inline Result name(const ExtendedBits& a) {                                                  \
    const long double x = ToLongDouble(a);                                                     \
    long double r;                                                                             \
    std::uint16_t sw;                                                                          \
    asm volatile("fldt %[x]\n\t" instruction "\n\tfstpt %[r]\n\tfnstsw %[sw]"       \
                 : [r] "=m"(r), [sw] "=m"(sw)                                                  \
                 : [x] "m"(x));                                                                \
    return {FromLongDouble(r), static_cast<std::uint8_t>(sw & 0x3F)};                          \
  }

VELMOR_X87_UNARY(SquareRoot, "fsqrt")
VELMOR_X87_UNARY(RoundToIntegral, "frndint")
VELMOR_X87_UNARY(Negate, "fchs")
#undef VELMOR_X87_UNARY

// fild: a signed 64-bit integer, exactly.
inline ExtendedBits FromInteger(std::int64_t value) {
  long double r;
  asm volatile("fildq %[v]\n\tfstpt %[r]" : [r] "=m"(r) : [v] "m"(value));
  return FromLongDouble(r);
}

// An unsigned 64-bit integer: loaded as the signed one of its bits, 2^64 added when the top
// bit is set (exact: the sum has at most 64 significant bits).
inline ExtendedBits FromUnsigned(std::uint64_t value) {
  const auto asSigned = static_cast<std::int64_t>(value);
  if (asSigned >= 0) return FromInteger(asSigned);
  return Add(FromInteger(asSigned), ExtendedBits{std::uint64_t{1} << 63, 16383 + 64}).bits;
}

// fcom: a against b. The condition codes C3 C2 C0 of the status word tell the order.
enum class Order { Less, Equal, Greater, Unordered };

struct CompareResult {
  Order order;
  std::uint8_t flags;
  friend bool operator==(const CompareResult&, const CompareResult&) = default;
};

inline CompareResult Compare(const ExtendedBits& a, const ExtendedBits& b) {
  const long double x = ToLongDouble(a), y = ToLongDouble(b);
  std::uint16_t sw;
  asm volatile("fldt %[y]\n\tfldt %[x]\n\tfcompp\n\tfnstsw %[sw]"
               : [sw] "=m"(sw)
               : [x] "m"(x), [y] "m"(y));
  const bool c0 = sw & 0x0100, c2 = sw & 0x0400, c3 = sw & 0x4000;
  const Order order = c2 ? Order::Unordered : c3 ? Order::Equal : c0 ? Order::Less : Order::Greater;
  return {order, static_cast<std::uint8_t>(sw & 0x3F)};
}

// Our Compare's answer in the x87's terms, to set beside Compare above.
inline Order OrderOf(std::partial_ordering order) {
  return order == std::partial_ordering::less         ? Order::Less
         : order == std::partial_ordering::greater    ? Order::Greater
         : order == std::partial_ordering::equivalent ? Order::Equal
                                                      : Order::Unordered;
}

// fistp of an integral 0 <= x < 2^64 as an unsigned integer: from 2^63 on, 2^63 is
// subtracted first (exact for an integer of that size), fistp being signed. False, with
// `value` unset, when x is not in that range (NaNs and invalid operands included).
inline bool ToUnsigned(const ExtendedBits& x, std::uint64_t& value) {
  const ExtendedBits zero{}, twoTo63{std::uint64_t{1} << 63, 16383 + 63}, twoTo64{std::uint64_t{1} << 63, 16383 + 64};
  const Order low = Compare(x, zero).order, high = Compare(x, twoTo64).order;
  if ((low != Order::Greater && low != Order::Equal) || high != Order::Less) return false;
  const bool upper = Compare(x, twoTo63).order != Order::Less;
  const long double below63 = ToLongDouble(upper ? Subtract(x, twoTo63).bits : x);
  std::int64_t integer;
  asm volatile("fldt %[x]\n\tfistpq %[r]" : [r] "=m"(integer) : [x] "m"(below63));
  value = static_cast<std::uint64_t>(integer) + (upper ? std::uint64_t{1} << 63 : 0);
  return true;
}

}  // namespace velmor::x87
