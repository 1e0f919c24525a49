// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Velmor asks of the compiler and the processor beyond standard C++, in one place: the
// 128-bit unsigned integer, the 128-by-64-bit division, overflow-checked arithmetic and the
// few attributes. GCC and Clang, for every target they build Velmor for (Linux on x86-64 and
// 64-bit ARM, Windows on x86-64 with MinGW-w64).
#pragma once

#include <cstdint>

namespace velmor {

// An unsigned integer of 128 bits, with the usual arithmetic.
using UInt128 = unsigned __int128;

// The function is inlined wherever it is called, even where the compiler would not choose to.
#define VELMOR_ALWAYS_INLINE [[gnu::always_inline]]
// The function is never inlined (its return address must be its caller's).
#define VELMOR_NOINLINE [[gnu::noinline]]
// The address the current function returns to. WebAssembly code has no addresses a module
// could be found by: there it is null, as for an address in no module.
#if defined(__EMSCRIPTEN__)
#define VELMOR_RETURN_ADDRESS() static_cast<void*>(nullptr)
#else
#define VELMOR_RETURN_ADDRESS() __builtin_return_address(0)
#endif

// `a * b` and `a + b` into `result`; true when the exact result does not fit.
template <typename A, typename B, typename R>
constexpr bool MultiplyOverflows(A a, B b, R& result) { return __builtin_mul_overflow(a, b, &result); }
template <typename A, typename B, typename R>
constexpr bool AddOverflows(A a, B b, R& result) { return __builtin_add_overflow(a, b, &result); }

// The 64-bit quotient and the remainder of `dividend` by `divisor`, for a divisor with its
// top bit set and a dividend below divisor * 2^64 (so the quotient fits), by long division
// in two digits of 32 bits, each estimated from the divisor's upper digit and corrected (at
// most twice): quicker than a general 128-bit division, and exact. Compiled everywhere, so
// that a test can hold it against the processor's division where there is one.
constexpr std::uint64_t DivideWidePortable(UInt128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
  const auto high = static_cast<std::uint64_t>(dividend >> 64);
  const auto low = static_cast<std::uint64_t>(dividend);
  constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
  const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (kDigit - 1);
  // One quotient digit of (top * 2^32 + next) / divisor, where top < divisor.
  const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
    std::uint64_t q = top / divisorHigh;
    std::uint64_t r = top - q * divisorHigh;
    while (q >= kDigit || q * divisorLow > (r << 32 | next)) {
      --q;
      r += divisorHigh;
      if (r >= kDigit) break;
    }
    rest = (top << 32 | next) - q * divisor;  // exact modulo 2^64: the true rest is below divisor
    return q;
  };
  std::uint64_t middle = 0;
  const std::uint64_t q1 = digit(high, low >> 32, middle);
  const std::uint64_t q0 = digit(middle, low & (kDigit - 1), remainder);
  return q1 << 32 | q0;
}

// The same division as the processor does it where it has one instruction for it (x86-64:
// divq), else DivideWidePortable. The same quotient and remainder either way.
inline std::uint64_t DivideWide(UInt128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__x86_64__)
  const auto high = static_cast<std::uint64_t>(dividend >> 64);
  const auto low = static_cast<std::uint64_t>(dividend);
  std::uint64_t quotient;
  asm("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : [divisor] "rm"(divisor), "a"(low), "d"(high) : "cc");
  return quotient;
#else
  return DivideWidePortable(dividend, divisor, remainder);
#endif
}

}  // namespace velmor
