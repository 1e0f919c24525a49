// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's key and focus events as the window's keyboard rules (DecideWindowAction) read them.
#pragma once

#include <QKeyEvent>

#include "ui/window_keys.h"

namespace velmor {

// The key pressed on `target`: the keypad's "." or "," is its decimal key whatever the
// layout sends, Shift+Tab (Backtab) is Tab with Shift.
WindowEvent WindowKeyPress(FocusTarget target, const QKeyEvent& event);

// The focus entering `target` for `reason` while `buttonsDown` are pressed.
WindowEvent WindowFocusEntered(FocusTarget target, Qt::FocusReason reason, Qt::MouseButtons buttonsDown);

}  // namespace velmor
