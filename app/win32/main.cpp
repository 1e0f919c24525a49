// SPDX-License-Identifier: GPL-3.0-or-later
// The entry sequence of velmor.exe: settings, the application object, the main window, the
// loop; every end is silent with exit code 0, a failure while starting ends with the
// last-resort box and exit code 1.
#include <windows.h>

#include <commctrl.h>

#include "text/number_settings.h"
#include "ui/win32/halt.h"
#include "ui/win32/last_resort.h"
#include "ui/win32/t_application.h"
#include "ui/win32/t_form1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace velmor::win32;
  try {
    velmor::ReadNumberSettings();
    // The common controls of version 6, which the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1* Form1 = nullptr;
    Application = new TApplication();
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
