// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+C puts on the clipboard in a box: the block a Windows message box copies, so that
// a user who pastes it into a mail or a report gets what the system's own boxes give.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmor {

// The caption, the text and the buttons' captions, each part between lines of 27 "-", every
// line ended by CR LF (a line break inside the text too), each button's caption followed by
// three spaces:
//   ---------------------------
//   velmor
//   ---------------------------
//   '' ist kein gültiger Fließkommawert.
//   ---------------------------
//   OK
//   ---------------------------
std::string BoxCopyText(std::string_view caption, std::string_view text,
                        std::initializer_list<std::string_view> buttons);

}  // namespace velmor
