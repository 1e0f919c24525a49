// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of the native window: the program's title, its hidden own window
// (the taskbar entry, the owner of the main window, the receiver of the system's notices),
// the message loop with the main window's keyboard, and the guard in which every window
// message is handled.
#pragma once

#include <windows.h>

#include <string>

#include "ui/platform.h"

namespace velmor::win32 {

class TForm1;

class TApplication : public platform::Application {
 public:
  // `program` gives the boxes in which failures are shown and the end of the program.
  explicit TApplication(platform::Program& program);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::string Title() const override;
  void Initialize() override {}
  // Creates the main window, still hidden, as the main form. If construction fails, the
  // failure passes on and there is no main form.
  void CreateForm() override;
  // Shows the main form in the start show mode and runs the loop until the program is asked
  // to end.
  void Run() override;
  // Asks the loop to end.
  void Terminate();

  HWND Handle() const { return handle_; }
  TForm1* MainForm() const { return mainForm_; }

  // Shows the failure in flight and returns normally; to be called inside a catch block.
  void HandleException();

  // The end of the program: hides and destroys the main form and the own window.
  void DestroyComponents();

  // Minimises the whole program to its taskbar entry; the main window disappears with it.
  void Minimize();
  // Brings the program back from its taskbar entry with the main window in its state.
  void Restore();

 private:
  template <typename Owner>
  friend LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Keys that the main window handles before the control with the focus sees them.
  bool IsKeyForMainForm(const MSG& message);

  platform::Program& program_;
  std::wstring title_;
  HWND handle_ = nullptr;
  TForm1* mainForm_ = nullptr;
};

// The one application object, created by the entry sequence.
extern TApplication* Application;

// Runs `handler` inside the message guard: a failure that escapes it is shown by the
// application object and goes no further, so that no failure unwinds through the system.
template <typename Handler>
void GuardMessage(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    if (Application) Application->HandleException();
  }
}

// The program's icon "MAINICON" at the size of the system metrics given (SM_CXICON or
// SM_CXSMICON); the system's application icon when the resource is missing.
HICON ProgramIcon(int metricX, int metricY);

// The program's title from the path of its executable (ApplicationTitleFromPath).
std::wstring ProgramTitle();

}  // namespace velmor::win32
