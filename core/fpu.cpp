/*
 * Sets up x87 state and turns sticky failure flags into exceptions.
 */
#include "core/fpu.h"

#include "core/exceptions.h"

namespace velmor::fpu {

void InitFloatingPoint() {
  // Must come first: fldcw itself traps on a pending unmasked exception.
  ClearExceptions();
  SetControlWord(kStandingControlWord);
}

void RaiseOnFailureFlags(std::uint16_t status) {
  if (status & kInvalid) throw EInvalidOp();
  if (status & kZeroDivide) throw EZeroDivide();
  if (status & kOverflow) throw EOverflow();
}

}  // namespace velmor::fpu
