// Helpers to write Extended values exactly in tests.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "core/extended.h"
#include "core/real6.h"

namespace velmor::testing {

// 2^e, exact.
inline Extended Pow2(int e) { return std::ldexp(1.0L, e); }

// Six bytes written as "81 00 00 00 00 00".
inline Real6 Bytes(const char* text) {
  Real6 value;
  unsigned b[6];
  std::sscanf(text, "%x %x %x %x %x %x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  for (int i = 0; i < 6; ++i) value.bytes[i] = static_cast<std::uint8_t>(b[i]);
  return value;
}

inline std::string Hex(const Real6& value) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", value.bytes[0], value.bytes[1],
                value.bytes[2], value.bytes[3], value.bytes[4], value.bytes[5]);
  return text;
}

// 17 significant digits, the precision in which the solver's results are tabulated.
inline std::string Sig17(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", x);
  return text;
}

}  // namespace velmor::testing
