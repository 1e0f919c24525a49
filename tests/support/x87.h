// The x87 unit as a second, independent oracle for Extended (x86-64 tests only).
//
// Each operation runs one x87 instruction on the ten bytes given, under the control word
// the caller set (the tests use kStandingControlWord: 64-bit precision, to nearest, every
// exception masked), and returns the ten bytes of the result with the six sticky flags the
// instruction raised. Loading and storing 80-bit values raises no flag, so the flags are the
// instruction's own.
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
    asm volatile("fnclex\n\tfldt %[y]\n\tfldt %[x]\n\t" instruction                            \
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
    asm volatile("fnclex\n\tfldt %[x]\n\t" instruction "\n\tfstpt %[r]\n\tfnstsw %[sw]"       \
                 : [r] "=m"(r), [sw] "=m"(sw)                                                  \
                 : [x] "m"(x));                                                                \
    return {FromLongDouble(r), static_cast<std::uint8_t>(sw & 0x3F)};                          \
  }

VELMOR_X87_UNARY(SquareRoot, "fsqrt")
VELMOR_X87_UNARY(RoundToIntegral, "frndint")
VELMOR_X87_UNARY(Negate, "fchs")
#undef VELMOR_X87_UNARY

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
  asm volatile("fnclex\n\tfldt %[y]\n\tfldt %[x]\n\tfcompp\n\tfnstsw %[sw]"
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

}  // namespace velmor::x87
