// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_sequence.h"

#include "ui/last_resort.h"

namespace velmor {

void RunProgram(platform::Program& program, const std::function<platform::Application&()>& start) {
  try {
    platform::Application& application = start();
    application.Initialize();
    application.CreateForm();
    application.Run();
  } catch (...) {
    // Only start-up can get here: once the loop runs, every failure is caught by its guard.
    program.GetBoxes().ShowLastResortBox(LastResortTextForCurrentFailure());
    program.Halt(1);
  }
  program.Halt(0);
}

}  // namespace velmor
