// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_rules.h"

#include <algorithm>

#include "ui/scaling.h"

namespace velmor {

LayoutScale ScaleForScreen(const platform::Measuring& measuring) {
  LayoutScale scale;
  // The font must be set before the next line measures it. That measured height, not the density
  // itself, decides whether controls are scaled.
  scale.windowFont = WindowFontSpec(WindowFontKind::Window, measuring.PixelsPerInch());
  scale.textHeight = measuring.TextExtent(scale.windowFont, "0").height;
  return scale;
}

FontSpec ControlFont(const form1_layout::ControlRow& row, const LayoutScale& scale) {
  // The window font is already sized for the density, so applying the ratio to it as well would
  // enlarge it twice.
  if (row.font == WindowFontKind::Window) return scale.windowFont;
  FontSpec own = WindowFontSpec(row.font);
  if (scale.Scaled()) own.pixelHeight = MulDiv(own.pixelHeight, scale.textHeight, kDesignTextHeight);
  return own;
}

platform::ControlSpec PlaceControl(const form1_layout::ControlRow& row, const LayoutScale& scale,
                                   const platform::Measuring& measuring) {
  platform::ControlSpec planned;
  // Only the address is kept, so the row must outlive the returned spec. Rows of kControls do, as
  // they have static storage.
  planned.row = &row;
  planned.font = ControlFont(row, scale);
  planned.ownFont = row.font != WindowFontKind::Window;
  planned.bounds = row.Bounds();
  // At a text height of 16, Button1's left edge moves from 392 to 482 (392 × 16 / 13) and its top
  // from 112 to 138. This must precede the switch, which replaces some of the scaled sizes with
  // measured ones.
  if (scale.Scaled()) planned.bounds = ScaleBounds(planned.bounds, scale.textHeight, kDesignTextHeight);
  switch (row.kind) {
    case form1_layout::ControlKind::Edit:
      // Edits take their height from their font rather than from the ratio.
      planned.bounds.height = EditHeight(measuring, planned.font);
      break;
    case form1_layout::ControlKind::Label: {
      // Labels size themselves to their text, whatever the table says.
      const Size extent = LabelExtent(measuring, planned.font, row.text);
      // Only the size is replaced. The left and top edges stay where the table and the ratio put
      // them.
      planned.bounds.width = extent.width;
      planned.bounds.height = extent.height;
      break;
    }
    case form1_layout::ControlKind::Button:
      break;
  }
  return planned;
}

// The result labels Label12 to Label15 start with empty text and take this path. The returned view
// may refer to the caller's characters, so it must not outlive them.
std::string_view LabelMeasuredText(std::string_view caption) { return caption.empty() ? " " : caption; }

Size LabelExtent(const platform::Measuring& measuring, const FontSpec& font, std::string_view caption) {
  return measuring.TextExtent(font, LabelMeasuredText(caption));
}

int EditHeight(const platform::Measuring& measuring, const FontSpec& font) {
  return measuring.LineHeight(font) + 8;
}

Rect ScaleOuterBounds(const Rect& design, int pixelsPerInch) {
  // The frame is scaled with the client area: the system draws it larger at the same ratio.
  const auto scaled = [&](int value) { return MulDiv(value, pixelsPerInch, kDesignPixelsPerInch); };
  // Each value is rounded on its own. At 144 pixels per inch, kOuterBounds becomes 300, 162, 816 ×
  // 563.
  return Rect{scaled(design.left), scaled(design.top), scaled(design.width), scaled(design.height)};
}

Size ScrollRange(std::span<const Rect> visibleControls) {
  // Starting from zero, an empty list gives 0 × 0, and edges left of or above the origin never
  // shrink the range.
  Size range;
  for (const Rect& bounds : visibleControls) {
    // Width and height are maximised separately and may come from different controls. In the
    // unscaled table, the buttons give 392 + 97 = 489 across and Button3 gives 192 + 25 = 217
    // down.
    range.width = std::max(range.width, bounds.Right());
    range.height = std::max(range.height, bounds.Bottom());
  }
  return range;
}

}  // namespace velmor
