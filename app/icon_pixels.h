// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon's images as pixels, written at build time from its PNG files
// (scripts/icon-pixels), smallest first.
#pragma once

#include <cstdint>

namespace velmor {

struct IconPixels {
  int width;
  int height;
  // width * height pixels, row by row, each 0xAARRGGBB (not premultiplied).
  const std::uint32_t* argb;
};

extern const IconPixels kIconPixels[];
extern const int kIconPixelsCount;

}  // namespace velmor
