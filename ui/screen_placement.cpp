// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_placement.h"

namespace velmor {
namespace {

// The start of a span of `length` that begins at `start`, moved into [areaStart, areaEnd).
int KeepSpanInside(int start, int length, int areaStart, int areaEnd) {
  if (start + length > areaEnd) start = areaEnd - length;
  if (start < areaStart) start = areaStart;
  return start;
}

}  // namespace

Point KeepInside(const Rect& designed, const Rect& available) {
  return Point{KeepSpanInside(designed.left, designed.width, available.left, available.Right()),
               KeepSpanInside(designed.top, designed.height, available.top, available.Bottom())};
}

}  // namespace velmor
