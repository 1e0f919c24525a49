// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the application object does with a failure that escaped a handler.
#pragma once

#include <string_view>

#include "ui/platform.h"

namespace velmor {

class Exception;

// Shows the failure in flight, to be called inside a catch block, and returns normally:
// an EAbort shows nothing; an Exception is shown by ShowException; memory exhausted in the
// C++ run time as EOutOfMemory; anything else in the last-resort box, without ending the
// program.
void HandleException(platform::Boxes& boxes, std::string_view title);

// The error box for one failure: its message after the full-stop rule, with `title` as the
// caption.
void ShowException(platform::Boxes& boxes, std::string_view title, const Exception& failure);

}  // namespace velmor
