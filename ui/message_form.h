// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint box's geometry, computed from the measures of the box's font.
#pragma once

#include <string_view>

#include "ui/geometry.h"
#include "ui/platform.h"

namespace velmor {

// The run whose extent gives the average character: "A" to "Z" and "a" to "z".
inline constexpr std::string_view kAverageRun = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// What the hint box's geometry is computed from, all in pixels of the box's font.
struct MessageFormMeasures {
  int averageCharWidth = 0;   // width of "A".."Z""a".."z" as one run, divided by 52
  int averageCharHeight = 0;  // height of that run
  Size text;                  // the text word-wrapped at half the screen width
  Size screen;                // the primary screen
  Size frame;                 // what frame and caption add to the client area
};

struct MessageFormGeometry {
  Size client;
  Point outerTopLeft;  // centred on the screen
  Rect label;
  Rect button;
};

// Measures `text` in the box font for a screen of `screen`, with a frame of `frame`.
MessageFormMeasures MeasureMessageForm(const platform::BoxMeasuring& measuring, std::string_view text,
                                       Size screen, Size frame);

// The box's geometry from its measures. With an average character of 6 × 13 pixels the
// margins are 12 across and 13 down, the spacing 16 and the button 75 × 23.
MessageFormGeometry LayOutMessageForm(const MessageFormMeasures& measures);

// Whether a key closes the hint box by pressing OK: Enter and Esc, only without Shift, Ctrl
// and Alt.
enum class BoxKey { Enter, Escape, Other };
bool PressesOk(BoxKey key, bool shift, bool control, bool alt);

}  // namespace velmor
