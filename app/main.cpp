// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry sequence on Qt: settings, the application object, then the window
// logic's sequence (the main window, the loop, the end).
#include "app/display_failure.h"
#include "app/program_identity.h"
#include "app/termination_signal.h"
#include "text/number_settings.h"
#include "ui/entry_sequence.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/t_application.h"

int main(int argc, char** argv) {
  using namespace velmor;
  QtApplicationSteps application;
  RunProgram(QtProgram(), [&]() -> platform::Application& {
    ReadNumberSettings();
    InstallTerminationSignal();
    {
      // Without a display Qt cannot start; the program then says so in German and ends.
      const DisplayFailureGuard noDisplay(argc, argv);
      Application = new TApplication(argc, argv);
    }
    SetProgramIdentity();
    ConnectTerminationSignal(Application);
    return application;
  });
}
