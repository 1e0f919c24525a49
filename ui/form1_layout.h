// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window as data: the window's own properties and one row for each
// of its 21 controls. Positions and sizes are pixels at 96 pixels per inch, relative to the
// client area.
#pragma once

#include <QRect>
#include <array>
#include <string_view>
#include <variant>

#include "ui/t_form1.h"
#include "ui/window_fonts.h"

namespace velmor::form1_layout {

inline constexpr std::string_view kTitle = "Quadratische Gleichung";
// Outer bounds, frame and title bar included.
inline constexpr QRect kOuterBounds{200, 108, 544, 375};

// The form's field that receives the control; its type is the control's kind.
using ControlField = std::variant<TLabel* TForm1::*, TEdit* TForm1::*, TButton* TForm1::*>;

inline constexpr int kNoTabStop = -1;

struct ControlRow {
  ControlField field;
  std::string_view name;
  int left, top, width, height;
  std::string_view text;  // exact, spaces included
  WindowFontKind font;
  int tabOrder;                  // kNoTabStop for labels
  std::string_view clickHandler;  // empty when none
  std::string_view accessibleName;         // empty: the text speaks for itself; a result
                                           // text is named by what it shows, its value is
                                           // its text
  std::string_view accessibleDescription;  // the role of a result text
};

extern const std::array<ControlRow, 21> kControls;

// The captions that label a field: assistive technology reads the field as labelled by them.
struct CaptionOf {
  std::string_view label;
  std::string_view field;
};
extern const std::array<CaptionOf, 3> kCaptions;

}  // namespace velmor::form1_layout
