// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop knows the program: its application id (core/release.h) and its icon.
#pragma once

#include <QIcon>

namespace velmor {

// The icon "MAINICON", carried in the executable: the 32 x 32 image in 16 colours and the
// larger renderings of the same picture.
QIcon ProgramIcon();

// Gives the running application its id, so that the desktop links its windows to the
// entry, and the icon, which the main window and every box then show.
void SetProgramIdentity();

}  // namespace velmor
