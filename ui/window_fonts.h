// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the main window as the layout names them, and how they follow the screen.
//
// The layout was designed for "MS Sans Serif" at 11 pixels, whose text height is 13 pixels, on
// a screen of 96 pixels per inch. A platform without that face draws the same pixel heights
// in its nearest sans-serif face; the face it chooses is its own affair.
#pragma once

#include <string_view>

namespace velmor {

enum class WindowFontKind {
  Window,  // the window's own font: 11 px regular
  Bold8,   // 11 px bold
  Bold10,  // 13 px bold (the heading)
};

inline constexpr std::string_view kLayoutFontFace = "MS Sans Serif";
// The screen density and text height for which the layout's numbers are meant.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// A font as the window logic asks for it: the layout's face, a character height in pixels
// (the height -11 of the layout is 11 here), bold or regular.
struct FontSpec {
  std::string_view face = kLayoutFontFace;
  int pixelHeight = 11;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The pixel height of each kind at the design density.
int DesignPixelHeight(WindowFontKind kind);

// The font of `kind` for a screen of `pixelsPerInch`: the height is scaled by
// pixelsPerInch / 96 and rounded to the nearest pixel, halves up.
// 11 px at 144 dpi is 17 (16.5), 13 px at 120 dpi is 16 (16.25).
FontSpec WindowFontSpec(WindowFontKind kind, int pixelsPerInch = kDesignPixelsPerInch);

}  // namespace velmor
