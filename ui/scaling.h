// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Integer scaling with the rounding the layout formulas use.
#pragma once

#include "ui/geometry.h"

namespace velmor {

// number * numerator / denominator, rounded to the nearest integer with halves away from
// zero, computed without intermediate overflow. Returns -1 for a zero denominator.
// MulDiv(8, 6, 4) == 12, MulDiv(10, 13, 8) == 16 (16.25), MulDiv(14, 13, 8) == 23 (22.75).
int MulDiv(int number, int numerator, int denominator);

// Scales a control's edges (left, top, right, bottom) by newTextHeight / designTextHeight,
// each edge rounded on its own; width and height follow from the scaled edges.
Rect ScaleBounds(const Rect& bounds, int newTextHeight, int designTextHeight);

}  // namespace velmor
