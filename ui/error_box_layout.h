// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's geometry: how wide its text is wrapped, when the text scrolls, where the
// icon, the text and the OK button lie, and where the box lies on the screen. The platform
// only measures the text in the box's font.
#pragma once

#include "ui/geometry.h"

namespace velmor {

// A text wider than this is wrapped, unless the box would then not fit the screen's height.
inline constexpr int kErrorBoxWrapWidth = 500;

// The error box's text as the platform lays it out in the box's font: wrapped at spaces, and
// inside a word too long for a line.
class ErrorTextMeasuring {
 public:
  virtual ~ErrorTextMeasuring() = default;
  // The width of its widest line when only the text's own line breaks end a line.
  virtual int NaturalWidth() const = 0;
  // Its height when wrapped at `width` pixels.
  virtual int HeightAt(int width) const = 0;
};

// Where the text has to fit.
struct ErrorTextRoom {
  Rect available;           // the screen's free area
  Size frame;               // what the frame and the caption add to the client area
  Size chrome;              // what the icon, the button and the margins take beside and below
                            // the text
  int lineHeight = 1;       // the text area is never lower than one line
  int scrollBarWidth = 0;   // a vertical scroll bar's width, which a scrolling text gives up
};

struct ErrorTextFit {
  Size area;             // the text's area in the box
  int wrapWidth = 0;     // the width at which the text is wrapped
  int textHeight = 0;    // the wrapped text's height; more than the area's when it scrolls
  bool scrolls = false;  // the area has a vertical scroll bar
};

// An ordinary text stays on one line up to kErrorBoxWrapWidth and is wrapped there when
// longer. A text that would then be higher than the room is given just as much more width as
// it needs to fit, up to the room's; one that is still too high scrolls, in an area as large
// as the room, wrapped at the room's width less the scroll bar.
// Heights must not grow with the width (the narrowest fitting width is found by bisection).
ErrorTextFit FitErrorText(const ErrorTextMeasuring& text, const ErrorTextRoom& room);

// The top-left corner of a window of `outer` size centred in `available`; an odd remainder
// goes right and below. A window larger than the area overhangs it on both sides.
Point CentredIn(Size outer, const Rect& available);

// What the box's own parts are computed from, in pixels of the box's font.
struct ErrorBoxMeasures {
  int averageCharWidth = 0;   // as for the hint box (kAverageRun)
  int averageCharHeight = 0;
  Size icon;                  // the system's error icon
};

struct ErrorBoxGeometry {
  Size client;
  Rect icon;
  Rect text;
  Rect button;
};

// What the margins, the icon, the spacing and the button take beside and below the text: the
// chrome of ErrorTextRoom. The margins, the spacing and the button are the hint box's.
Size ErrorBoxChrome(const ErrorBoxMeasures& measures);

// The icon at the top left, the text to its right, centred on the icon's height when it is
// lower, the button centred below both. With an average character of 6 x 13 and a 32 x 32
// icon: margins 12 and 13, spacing 16, a one-line text (15 high) at (56, 21), the button
// 75 x 23.
ErrorBoxGeometry LayOutErrorBox(const ErrorBoxMeasures& measures, Size textArea);

}  // namespace velmor
