// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the program's boxes: a title bar with a close button and nothing else.
#pragma once

#include <QWidget>

namespace velmor {

// Makes the window manager give the top-level `dialog` a fixed frame that can be moved and
// closed, but not minimised, maximised or resized. Qt's own hints on X11 always offer
// resizing; they are replaced each time the dialog is shown. Does nothing on platforms
// without such hints.
void KeepFixedDialogFrame(QWidget* dialog);

}  // namespace velmor
