// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_box_layout.h"

#include <algorithm>

#include "ui/scaling.h"

namespace velmor {
namespace {

// The hint box's margins, spacing and button, from the average character.
struct Spacing {
  int horizontalMargin, verticalMargin, verticalSpacing;
  Size button;
};

Spacing SpacingOf(const ErrorBoxMeasures& m) {
  return Spacing{MulDiv(8, m.averageCharWidth, 4), MulDiv(8, m.averageCharHeight, 8),
                 MulDiv(10, m.averageCharHeight, 8),
                 Size{MulDiv(50, m.averageCharWidth, 4), MulDiv(14, m.averageCharHeight, 8)}};
}

}  // namespace

ErrorTextFit FitErrorText(const ErrorTextMeasuring& text, const ErrorTextRoom& room) {
  const int widest = std::max(1, room.available.width - room.frame.width - room.chrome.width);
  const int highest =
      std::max(std::max(1, room.lineHeight), room.available.height - room.frame.height - room.chrome.height);

  int width = std::min({std::max(1, text.NaturalWidth()), kErrorBoxWrapWidth, widest});
  if (text.HeightAt(width) > highest) {
    int low = width;
    int high = widest;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (text.HeightAt(middle) > highest)
        low = middle + 1;
      else
        high = middle;
    }
    width = low;
  }
  ErrorTextFit fit;
  fit.wrapWidth = width;
  fit.textHeight = text.HeightAt(width);
  fit.area = Size{width, fit.textHeight};
  if (fit.textHeight > highest) {
    fit.scrolls = true;
    fit.area = Size{widest, highest};
    fit.wrapWidth = std::max(1, widest - room.scrollBarWidth);
    fit.textHeight = text.HeightAt(fit.wrapWidth);
  }
  return fit;
}

Point CentredIn(Size outer, const Rect& available) {
  return Point{available.left + (available.width - outer.width) / 2,
               available.top + (available.height - outer.height) / 2};
}

Size ErrorBoxChrome(const ErrorBoxMeasures& measures) {
  const Spacing s = SpacingOf(measures);
  return Size{3 * s.horizontalMargin + measures.icon.width,
              2 * s.verticalMargin + s.verticalSpacing + s.button.height};
}

ErrorBoxGeometry LayOutErrorBox(const ErrorBoxMeasures& measures, Size textArea) {
  const Spacing s = SpacingOf(measures);
  const Size chrome = ErrorBoxChrome(measures);
  // The icon and the text share the top row; the button is centred below the higher of them.
  const int rowHeight = std::max(textArea.height, measures.icon.height);
  ErrorBoxGeometry g;
  g.client = Size{std::max(chrome.width + textArea.width, s.button.width + 2 * s.horizontalMargin),
                  rowHeight + chrome.height};
  g.icon = Rect{s.horizontalMargin, s.verticalMargin, measures.icon.width, measures.icon.height};
  // A text lower than the icon is centred on its height, as in the system's message boxes;
  // an odd remainder goes below.
  const int textTop = s.verticalMargin + std::max(0, (measures.icon.height - textArea.height) / 2);
  g.text = Rect{2 * s.horizontalMargin + measures.icon.width, textTop, textArea.width, textArea.height};
  g.button = Rect{(g.client.width - s.button.width) / 2, s.verticalMargin + rowHeight + s.verticalSpacing,
                  s.button.width, s.button.height};
  return g;
}

}  // namespace velmor
