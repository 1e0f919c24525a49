// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window as data: the window's own properties and one row for each
// of its controls. Positions and sizes are pixels at 96 pixels per inch, relative to the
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

// The rows, written with short names for their kinds, fonts and texts.
namespace rows {
using K = WindowFontKind;
using C = ControlKind;
namespace T = window_texts;

// In the order in which the window declares its controls; their count follows from it.
inline constexpr auto kControls = std::to_array<ControlRow>({
    // kind      name       left top  wid  hgt  text                  font       tab         click           a11y name             a11y description       selectable
    {C::Label,  "Label1",   72,  16, 336, 16, T::kHeading,            K::Bold10, kNoTabStop, "", "", "", false},
    {C::Edit,   "Edit1",    32,  72,  73, 21, "",                     K::Window, 0, "", T::kLetterA, "", false},
    {C::Label,  "Label2",   56,  56,   8, 13, T::kLetterA,            K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label3",  112,  80,  26, 13, T::kXSquaredPlus,       K::Bold8, kNoTabStop, "", "", "", false},
    {C::Edit,   "Edit2",   144,  72,  73, 21, "",                     K::Window, 1, "", T::kLetterB, "", false},
    {C::Label,  "Label4",  176,  56,   8, 13, T::kLetterB,            K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label5",  224,  80,  22, 13, T::kXPlus,              K::Bold8, kNoTabStop, "", "", "", false},
    {C::Edit,   "Edit3",   248,  72,  73, 21, "",                     K::Window, 2, "", T::kLetterC, "", false},
    {C::Label,  "Label6",  272,  56,   8, 13, T::kLetterC,            K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label7",  328,  80,  23, 13, T::kEqualsZero,         K::Bold8, kNoTabStop, "", "", "", false},
    {C::Button, "Button1", 392, 112,  97, 25, T::kSolve,              K::Window, 3, "Button1Click", "", "", false},
    {C::Button, "Button2", 392, 152,  97, 25, T::kNewCalculation,     K::Window, 4, "Button2Click", "", "", false},
    {C::Button, "Button3", 392, 192,  97, 25, T::kEnd,                K::Window, 5, "Button3Click", "", "", false},
    {C::Label,  "Label8",   72, 128,  45, 13, T::kDiscriminantCaption, K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label9",   72, 152,  25, 13, T::kX1Caption,          K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label10",  72, 176,  25, 13, T::kX2Caption,          K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label11",  72, 200,  61, 13, T::kVerdictCaption,     K::Bold8, kNoTabStop, "", "", "", false},
    {C::Label,  "Label12", 160, 128,   3, 13, "",                     K::Window, kNoTabStop, "", T::kDiscriminantName, T::kDiscriminantName, true},
    {C::Label,  "Label13", 160, 152,   3, 13, "",                     K::Window, kNoTabStop, "", T::kX1Name, T::kX1Name, true},
    {C::Label,  "Label14", 160, 176,   3, 13, "",                     K::Window, kNoTabStop, "", T::kX2Name, T::kX2Name, true},
    {C::Label,  "Label15", 160, 200,   3, 13, "",                     K::Window, kNoTabStop, "", T::kVerdictName, T::kVerdictName, true},
});

}  // namespace rows
using rows::kControls;

// The row of the control named `name`; nullptr when there is none.
const ControlRow* FindRow(std::string_view name);

// The captions that label a field: assistive technology reads the field as labelled by them.
struct CaptionOf {
  std::string_view label;
  std::string_view field;
};
inline constexpr auto kCaptions = std::to_array<CaptionOf>({
    {"Label2", "Edit1"},
    {"Label4", "Edit2"},
    {"Label6", "Edit3"},
});

}  // namespace velmor::form1_layout
