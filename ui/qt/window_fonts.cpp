// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/window_fonts.h"

namespace velmor {
namespace {

constexpr const char* kWindowFontFamily = "DejaVu Sans";

}  // namespace

QFont ToQFont(const FontSpec& planned) {
  QFont font(QString::fromLatin1(kWindowFontFamily));
  // If the family is missing, Qt's font matching prefers another sans serif face.
  font.setStyleHint(QFont::SansSerif);
  // Set in pixels, so pixelSize() can be read back for scaling; it would return -1 after a size in
  // points.
  font.setPixelSize(planned.pixelHeight);
  font.setBold(planned.bold);
  return font;
}

}  // namespace velmor
