// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the main window, chosen in this one place.
//
// The layout was designed for an 11-pixel sans-serif font whose text height is 13 pixels.
// DejaVu Sans (Debian fonts-dejavu-core) at the same pixel heights has that text height, so
// the controls keep their places; its glyphs are a little wider, which only the labels that
// size themselves to their text show.
#pragma once

#include <QFont>

namespace velmor {

enum class WindowFontKind {
  Window,  // the window's own font: 11 px regular
  Bold8,   // 11 px bold
  Bold10,  // 13 px bold (the heading)
};

inline constexpr const char* kWindowFontFamily = "DejaVu Sans";
// The screen density and text height for which the layout's numbers are meant.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// The pixel height of each kind at the design density.
int DesignPixelHeight(WindowFontKind kind);

// The font of `kind` for a screen of `pixelsPerInch`: the height is scaled by
// pixelsPerInch / 96 and rounded to the nearest pixel.
QFont WindowFont(WindowFontKind kind, int pixelsPerInch = kDesignPixelsPerInch);

// The text height of the character "0" drawn in `font`: the measure that decides whether the
// layout has to be scaled.
int TextHeightOfZero(const QFont& font);

}  // namespace velmor
