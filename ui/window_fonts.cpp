// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fonts.h"

#include <QFontMetrics>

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

QFont WindowFont(WindowFontKind kind, int pixelsPerInch) {
  QFont font(QString::fromLatin1(kWindowFontFamily));
  font.setStyleHint(QFont::SansSerif);
  const int design = DesignPixelHeight(kind);
  // Rounded to the nearest integer, halves away from zero (all values are positive).
  font.setPixelSize((design * pixelsPerInch + kDesignPixelsPerInch / 2) / kDesignPixelsPerInch);
  font.setBold(kind != WindowFontKind::Window);
  return font;
}

int TextHeightOfZero(const QFont& font) {
  return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

}  // namespace velmor
