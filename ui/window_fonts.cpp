// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fonts.h"

namespace velmor {

int DesignPixelHeight(WindowFontKind kind) {
  switch (kind) {
    case WindowFontKind::Window:
    case WindowFontKind::Bold8:
      return 11;
    case WindowFontKind::Bold10:
      return 13;
  }
  return 11;
}

FontSpec WindowFontSpec(WindowFontKind kind, int pixelsPerInch) {
  const int design = DesignPixelHeight(kind);
  // Rounded to the nearest integer, halves away from zero (all values are positive).
  const int height = (design * pixelsPerInch + kDesignPixelsPerInch / 2) / kDesignPixelsPerInch;
  return FontSpec{kLayoutFontFace, height, kind != WindowFontKind::Window};
}

}  // namespace velmor
