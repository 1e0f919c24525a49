// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window as data: the window's own properties and one row for each
// of its 21 controls. Positions and sizes are pixels at 96 pixels per inch, relative to the
// client area. Every platform builds the window from this table (Form1Logic::LoadLayout).
#pragma once

#include <array>
#include <string_view>

#include "core/texts.h"
#include "ui/geometry.h"
#include "ui/window_fonts.h"

namespace velmor::form1_layout {

inline constexpr std::string_view kTitle = window_texts::kTitle;
// Outer bounds, frame and title bar included.
inline constexpr Rect kOuterBounds{200, 108, 544, 375};
// One click on a scroll arrow moves this many pixels.
inline constexpr int kScrollStep = 8;

enum class ControlKind { Label, Edit, Button };

inline constexpr int kNoTabStop = -1;

struct ControlRow {
  ControlKind kind;
  std::string_view name;
  int left, top, width, height;
  std::string_view text;  // exact, spaces included
  WindowFontKind font;
  int tabOrder;                   // kNoTabStop for labels
  std::string_view clickHandler;  // empty when none
  std::string_view accessibleName;         // empty: the text speaks for itself; a result
                                           // text is named by what it shows, its value is
                                           // its text
  std::string_view accessibleDescription;  // the role of a result text
  bool selectable;                         // a result: the mouse can select and copy it

  constexpr Rect Bounds() const { return Rect{left, top, width, height}; }
};

// In the order in which the window declares its controls.
extern const std::array<ControlRow, 21> kControls;

// The row of the control named `name`; nullptr when there is none.
const ControlRow* FindRow(std::string_view name);

// The captions that label a field: assistive technology reads the field as labelled by them.
struct CaptionOf {
  std::string_view label;
  std::string_view field;
};
extern const std::array<CaptionOf, 3> kCaptions;

}  // namespace velmor::form1_layout
