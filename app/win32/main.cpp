// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry sequence of velmor.exe: the number settings, the application object, the main
// window, the loop; every end is silent with exit code 0, and a failure while starting ends
// with the last-resort box and exit code 1.
#include <windows.h>

#include <commctrl.h>

#include "text/number_settings.h"
#include "ui/entry_sequence.h"
#include "ui/win32/t_application.h"
#include "ui/win32/win32_program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace velmor;
  win32::Win32Program& program = win32::Program();
  RunProgram(program, [&]() -> platform::Application& {
    ReadNumberSettings();
    // The common controls of version 6, which the manifest asks for.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    win32::Application = new win32::TApplication(program);
    return *win32::Application;
  });
}
