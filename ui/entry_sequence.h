// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry sequence and its ends.
#pragma once

#include <functional>

#include "ui/platform.h"

namespace velmor {

// `start` (the platform's start-up, ending with the application object), then Initialize,
// CreateForm and Run, then Halt(0). A failure on the way, before the loop runs, is shown in
// the last-resort box and the program ends with Halt(1). Does not return.
[[noreturn]] void RunProgram(platform::Program& program, const std::function<platform::Application&()>& start);

}  // namespace velmor
