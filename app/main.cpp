// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry sequence: settings, the application object, the main window, the loop.
#include "app/display_failure.h"
#include "app/program_identity.h"
#include "app/termination_signal.h"
#include "text/number_settings.h"
#include "ui/halt.h"
#include "ui/last_resort.h"
#include "ui/t_application.h"
#include "ui/t_form1.h"

int main(int argc, char** argv) {
  using namespace velmor;
  try {
    ReadNumberSettings();
    InstallTerminationSignal();
    {
      // Without a display Qt cannot start; the program then says so in German and ends.
      const DisplayFailureGuard noDisplay(argc, argv);
      Application = new TApplication(argc, argv);
    }
    SetProgramIdentity();
    ConnectTerminationSignal(Application);

    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (...) {
    // Only start-up can get here: once the loop runs, every failure is caught by its guard.
    ShowLastResortBox(LastResortTextForCurrentFailure());
    Halt(1);
  }
  Halt(0);
}
