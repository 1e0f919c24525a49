// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program: silent, with the given exit code.
#pragma once

namespace velmor::win32 {

// Hides and destroys the windows, then ends the process with `exitCode`. Does not return.
[[noreturn]] void Halt(int exitCode);

}  // namespace velmor::win32
