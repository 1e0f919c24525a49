// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+C puts on the clipboard where no text is selected: in a box the block a Windows
// message box copies, so that a user who pastes it into a mail or a report gets what the
// system's own boxes give; on a button of the main window the results.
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

// The results as the window shows them, one line each, CR LF ended: the caption, a space and
// the value ("Diskr. = 0,2500"); a result without value (no root) is left out, and nothing
// at all is empty.
struct CaptionedResult {
  std::string_view caption, value;
};
std::string ResultsCopyText(std::initializer_list<CaptionedResult> results);

}  // namespace velmor
