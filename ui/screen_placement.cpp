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

QPoint KeepInside(const QRect& designed, const QRect& available) {
  return QPoint(KeepSpanInside(designed.x(), designed.width(), available.x(), available.x() + available.width()),
                KeepSpanInside(designed.y(), designed.height(), available.y(), available.y() + available.height()));
}

}  // namespace velmor
