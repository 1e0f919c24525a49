// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_form.h"

#include <algorithm>

#include "ui/scaling.h"

namespace velmor {

MessageFormMeasures MeasureMessageForm(const platform::BoxMeasuring& measuring, std::string_view text,
                                       Size screen, Size frame) {
  MessageFormMeasures measures;
  const Size run = measuring.TextExtent(kAverageRun);
  // Integer division drops the remainder: a run 350 pixels wide gives 6.
  measures.averageCharWidth = run.width / static_cast<int>(kAverageRun.size());
  measures.averageCharHeight = run.height;
  measures.text = measuring.WrappedTextExtent(text, screen.width / 2);
  measures.screen = screen;
  measures.frame = frame;
  return measures;
}

MessageFormGeometry LayOutMessageForm(const MessageFormMeasures& m) {
  // Sizes are given in quarters of the average character's width and eighths of its height, so the
  // box grows with its font: 50 × 6 / 4 is a button width of 75.
  const int horizontalMargin = MulDiv(8, m.averageCharWidth, 4);
  const int verticalMargin = MulDiv(8, m.averageCharHeight, 8);
  const int verticalSpacing = MulDiv(10, m.averageCharHeight, 8);
  const int buttonWidth = MulDiv(50, m.averageCharWidth, 4);
  const int buttonHeight = MulDiv(14, m.averageCharHeight, 8);

  MessageFormGeometry g;
  // With 6 × 13 characters, a text of 200 × 26 gives a client of 224 × 91: 200 + 24 across, 26 +
  // 23 + 16 + 26 down. A narrow text still leaves room for the button.
  g.client = Size{std::max(m.text.width, buttonWidth) + 2 * horizontalMargin,
                  m.text.height + buttonHeight + verticalSpacing + 2 * verticalMargin};
  const Size outer{g.client.width + m.frame.width, g.client.height + m.frame.height};
  g.outerTopLeft = Point{m.screen.width / 2 - outer.width / 2, m.screen.height / 2 - outer.height / 2};
  g.label = Rect{horizontalMargin, verticalMargin, m.text.width, m.text.height};
  // In that example the button starts at 74, 55 and ends at 78, which leaves the bottom margin of
  // 13.
  g.button = Rect{(g.client.width - buttonWidth) / 2, m.text.height + verticalMargin + verticalSpacing,
                  buttonWidth, buttonHeight};
  return g;
}

bool PressesOk(BoxKey key, bool shift, bool control, bool alt) {
  return key != BoxKey::Other && !shift && !control && !alt;
}

}  // namespace velmor
