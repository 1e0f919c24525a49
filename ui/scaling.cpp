// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scaling.h"

#include <cstdint>

namespace velmor {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  std::int64_t den = denominator;
  if (den < 0) {
    product = -product;
    den = -den;
  }
  const std::int64_t half = den / 2;
  // Adding half the denominator before the (truncating) division rounds halves away from
  // zero; for an odd denominator there is no exact half, so the result is the nearest.
  const std::int64_t rounded = product >= 0 ? (product + half) / den : -((-product + half) / den);
  return static_cast<int>(rounded);
}

Rect ScaleBounds(const Rect& bounds, int newTextHeight, int designTextHeight) {
  const int left = MulDiv(bounds.left, newTextHeight, designTextHeight);
  const int top = MulDiv(bounds.top, newTextHeight, designTextHeight);
  const int right = MulDiv(bounds.Right(), newTextHeight, designTextHeight);
  const int bottom = MulDiv(bounds.Bottom(), newTextHeight, designTextHeight);
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace velmor
