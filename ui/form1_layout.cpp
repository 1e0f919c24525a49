// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1_layout.h"

namespace velmor::form1_layout {

using K = WindowFontKind;
using C = ControlKind;
namespace T = window_texts;

// In the order in which the window declares its controls.
const std::array<ControlRow, 21> kControls = {{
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
}};

// Compares names exactly, case included: "Edit3" gives the row at index 7, "edit3" gives nullptr.
// The pointer leads into kControls itself and not to a copy, so it stays valid as long as the
// table does, and RowIndex in ui/form1.cpp can turn it into an index.
const ControlRow* FindRow(std::string_view name) {
  // The row must be taken by reference: the address of a copy would dangle as soon as the function
  // returned. The search stops at the first match, so of two rows with one name the later could
  // not be found; names in the table have to stay distinct.
  for (const ControlRow& row : kControls)
    if (row.name == name) return &row;
  // An unknown name is no failure here; the caller decides. RowIndex turns it into the exception
  // that stops LoadLayout.
  return nullptr;
}

// The label comes first in a pair and its field second. LoadLayout looks both up by name, so
// renaming a row in kControls means renaming it here, or the window does not load. A first name
// whose control is not a Label is passed over without a failure. The result labels Label12 to
// Label15 need no pair, as their own rows carry an accessible name.
const std::array<CaptionOf, 3> kCaptions = {{
    {"Label2", "Edit1"},
    {"Label4", "Edit2"},
    {"Label6", "Edit3"},
}};

}  // namespace velmor::form1_layout
