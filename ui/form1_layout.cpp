// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1_layout.h"

namespace velmor::form1_layout {

using F = TForm1;
using K = WindowFontKind;

// In the order in which the window declares its controls.
const std::array<ControlRow, 21> kControls = {{
    // field         name       left top  wid  hgt  text                                              font       tab  click           a11y name  a11y description
    {&F::Label1,  "Label1",   72,  16, 336, 16, "Lösung der Quadratischen Gleichung ax²+bx+c=0", K::Bold10, kNoTabStop, "", "", ""},
    {&F::Edit1,   "Edit1",    32,  72,  73, 21, "",               K::Window, 0, "", "a", ""},
    {&F::Label2,  "Label2",   56,  56,   8, 13, "a",              K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label3,  "Label3",  112,  80,  26, 13, "x² + ",          K::Bold8, kNoTabStop, "", "", ""},
    {&F::Edit2,   "Edit2",   144,  72,  73, 21, "",               K::Window, 1, "", "b", ""},
    {&F::Label4,  "Label4",  176,  56,   8, 13, "b",              K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label5,  "Label5",  224,  80,  22, 13, "x + ",           K::Bold8, kNoTabStop, "", "", ""},
    {&F::Edit3,   "Edit3",   248,  72,  73, 21, "",               K::Window, 2, "", "c", ""},
    {&F::Label6,  "Label6",  272,  56,   8, 13, "c",              K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label7,  "Label7",  328,  80,  23, 13, " = 0",           K::Bold8, kNoTabStop, "", "", ""},
    {&F::Button1, "Button1", 392, 112,  97, 25, "Lösung",         K::Window, 3, "Button1Click", "", ""},
    {&F::Button2, "Button2", 392, 152,  97, 25, "Neue Rechnung",  K::Window, 4, "Button2Click", "", ""},
    {&F::Button3, "Button3", 392, 192,  97, 25, "Ende",           K::Window, 5, "Button3Click", "", ""},
    {&F::Label8,  "Label8",   72, 128,  45, 13, "Diskr. =",       K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label9,  "Label9",   72, 152,  25, 13, "x1 =",           K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label10, "Label10",  72, 176,  25, 13, "x2 =",           K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label11, "Label11",  72, 200,  61, 13, "Ergebnis =",     K::Bold8, kNoTabStop, "", "", ""},
    {&F::Label12, "Label12", 160, 128,   3, 13, "",               K::Window, kNoTabStop, "", "Diskriminante", "Diskriminante"},
    {&F::Label13, "Label13", 160, 152,   3, 13, "",               K::Window, kNoTabStop, "", "x1", "x1"},
    {&F::Label14, "Label14", 160, 176,   3, 13, "",               K::Window, kNoTabStop, "", "x2", "x2"},
    {&F::Label15, "Label15", 160, 200,   3, 13, "",               K::Window, kNoTabStop, "", "Ergebnis", "Ergebnis"},
}};

const std::array<CaptionOf, 3> kCaptions = {{
    {"Label2", "Edit1"},
    {"Label4", "Edit2"},
    {"Label6", "Edit3"},
}};

}  // namespace velmor::form1_layout
