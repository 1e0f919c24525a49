// The x87 control and status words.
//
// The program runs with every x87 exception masked: a trap raised inside the C library or
// Qt would kill the process. The three conditions that are failures of ours (invalid
// operation, division by zero, overflow) are read from the sticky status flags at the
// points where a result is stored, and turned into EInvalidOp, EZeroDivide, EOverflow.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace velmor::fpu {

// Control word bits.
inline constexpr std::uint16_t kAllExceptionsMasked = 0x003F;
inline constexpr std::uint16_t kPrecision64 = 0x0300;  // PC = 11: 64-bit significand
inline constexpr std::uint16_t kRoundNearest = 0x0000; // RC = 00: to nearest, ties to even
inline constexpr std::uint16_t kReservedBit = 0x0040;  // always reads as 1

// The standing settings: 64-bit precision, round to nearest even, all exceptions masked.
inline constexpr std::uint16_t kStandingControlWord =
    kAllExceptionsMasked | kPrecision64 | kRoundNearest | kReservedBit;

// Status word flags.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kInexact = 0x0020;
inline constexpr std::uint16_t kFailureFlags = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint16_t kAllFlags = 0x003F;

inline std::uint16_t ControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

inline std::uint16_t StatusWord() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=am"(sw));
  return sw;
}

inline void ClearExceptions() { asm volatile("fnclex"); }

// The status word read after `value` has been computed: the memory operand ties the read
// to the value, so the compiler cannot move the arithmetic past it.
inline std::uint16_t StatusAfter(const Extended& value) {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=am"(sw) : "m"(value));
  return sw;
}

// Sets the standing settings; called once at start.
void InitFloatingPoint();

// Raises EInvalidOp, EZeroDivide or EOverflow for the first failure flag set in `status`
// (in the processor's order of priority); returns when none is set.
void RaiseOnFailureFlags(std::uint16_t status);

}  // namespace velmor::fpu
