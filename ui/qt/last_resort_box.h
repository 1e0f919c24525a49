// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The last-resort box on Qt.
#pragma once

#include <string>

namespace velmor {

// Shows `text` with the caption "Anwendungsfehler" and the error icon, modal; returns when it
// is closed. Without an application object the text goes to the standard error stream.
void ShowLastResortBox(const std::string& text);

}  // namespace velmor
