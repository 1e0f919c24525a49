// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program.
#pragma once

namespace velmor {

// Ends the program with `exitCode`: the main window is hidden and destroyed with its
// controls, the application object is freed, and the process ends. Nothing after the call
// runs, and events still queued are not handled.
[[noreturn]] void Halt(int exitCode);

}  // namespace velmor
