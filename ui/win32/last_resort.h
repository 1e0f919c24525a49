// SPDX-License-Identifier: GPL-3.0-or-later
// The last-resort box of the native window: a failure that no message guard caught.
#pragma once

#include <string>

namespace velmor::win32 {

// The last-resort text of the failure being handled (to be called inside a catch block):
// its class, the module and the offset of the address it was raised from, its message.
std::string LastResortTextForCurrentFailure();

// Shows `text` with the caption "Anwendungsfehler" in the system's message box: no owner,
// OK, the error icon, task-modal. Returns when it is closed.
void ShowLastResortBox(const std::string& text);

}  // namespace velmor::win32
