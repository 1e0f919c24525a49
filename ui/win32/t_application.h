// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of the native window: the program's title, its hidden own window
// (the taskbar entry, the owner of the main window, the receiver of the system's notices),
// the message loop with the main window's keyboard, and the guard in which every window
// message is handled.
#pragma once

#include <windows.h>

#include <string>

namespace velmor {
class Exception;
}

namespace velmor::win32 {

class TForm1;

// The title from the executable's path: the part after the last "\", cut at its first ".",
// every character after the first in lower case. "C:\Programme\VELMOR.EXE" gives "Velmor".
std::wstring ApplicationTitleFromPath(std::wstring path);

class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The optional start-up hook; this program installs none.
  void Initialize() {}
  // Creates the main window, still hidden, and keeps it as the main form. If construction
  // fails, `reference` stays empty and the failure passes on.
  void CreateForm(TForm1*& reference);
  // Shows the main form in the start show mode and runs the loop until the program is asked
  // to end.
  void Run();
  // Asks the loop to end.
  void Terminate();

  const std::wstring& Title() const { return title_; }
  HWND Handle() const { return handle_; }
  TForm1* MainForm() const { return mainForm_; }

  // Shows the failure in flight (an EAbort shows nothing) and returns normally; to be called
  // inside a catch block.
  void HandleException();
  // Shows one failure's message, after the full-stop rule, in the error box.
  void ShowException(const Exception& failure);

  // Runs `handler` inside the message guard: no failure leaves it.
  template <typename Handler>
  void Guarded(Handler&& handler) {
    try {
      handler();
    } catch (...) {
      HandleException();
    }
  }

  // The end of the program: hides and destroys the main form and the own window.
  void DestroyComponents();

  // Minimises the whole program to its taskbar entry; the main window disappears with it.
  void Minimize();
  // Brings the program back from its taskbar entry with the main window in its state.
  void Restore();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Keys that the main window handles before the control with the focus sees them.
  bool IsKeyForMainForm(const MSG& message);

  std::wstring title_;
  HWND handle_ = nullptr;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  TForm1* mainForm_ = nullptr;
};

// The one application object, created by the entry sequence.
extern TApplication* Application;

// The program's icon "MAINICON" at the size of `metricX` (SM_CXICON or SM_CXSMICON); the
// system's application icon when the resource is missing.
HICON ProgramIcon(int metricX, int metricY);

}  // namespace velmor::win32
