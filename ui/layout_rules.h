// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the layout table becomes a window on a given screen: the window font for the screen's
// density, the scaling of every control when the font's text height is not the design's 13
// pixels, the heights of edits, the sizes of labels, and the scroll range.
#pragma once

#include <span>
#include <string_view>

#include "ui/form1_layout.h"
#include "ui/geometry.h"
#include "ui/platform.h"
#include "ui/window_fonts.h"

namespace velmor {

// The window font on this screen and what it means for the layout.
struct LayoutScale {
  FontSpec windowFont;  // scaled by pixels per inch / 96
  int textHeight = kDesignTextHeight;  // measured height of "0" in the window font
  bool Scaled() const { return textHeight != kDesignTextHeight; }
};
LayoutScale ScaleForScreen(const platform::Measuring& measuring);

// The font of a row: the window font, or the row's own kind, whose design height grows with
// the layout's ratio only (not with the density).
FontSpec ControlFont(const form1_layout::ControlRow& row, const LayoutScale& scale);

// What the form is asked to make for `row`: the design bounds, every edge scaled by
// textHeight / 13 when the text height differs; an edit's height its font's line height plus
// 8; a label's size the extent of its text.
platform::ControlSpec PlaceControl(const form1_layout::ControlRow& row, const LayoutScale& scale,
                                   const platform::Measuring& measuring);

// What a label measures to size itself: its text, or one space when the text is empty.
std::string_view LabelMeasuredText(std::string_view caption);
// The size of a label showing `caption` in `font`: the text's extent as one line, tabs
// expanded (3 × 13 for the empty text in the window font at 96 pixels per inch).
Size LabelExtent(const platform::Measuring& measuring, const FontSpec& font, std::string_view caption);

// The edit's height for `font`: its line height plus 8 (21 in the window font).
int EditHeight(const platform::Measuring& measuring, const FontSpec& font);

// The window's outer bounds for a platform that draws at the screen's own density and grows
// the window with it, as the system enlarges a window unaware of the density (the native
// window): position and size of `design` each multiplied by pixelsPerInch / 96 and rounded.
// The layout's own ratio stays the controls' alone: a window font whose "0" is not 13 pixels
// high moves and sizes the controls, not the window (scroll bars show where they must).
// 544 × 375 at 144 pixels per inch is 816 × 563 (562.5).
Rect ScaleOuterBounds(const Rect& design, int pixelsPerInch);

// The scroll range: the largest right edge and the largest bottom edge of the visible
// controls, no margin (489 × 217 at start).
Size ScrollRange(std::span<const Rect> visibleControls);

}  // namespace velmor
