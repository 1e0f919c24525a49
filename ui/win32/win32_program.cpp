// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/win32_program.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/win32/error_box.h"
#include "ui/win32/modal_box.h"
#include "ui/win32/t_application.h"
#include "ui/win32/t_message_form.h"

namespace velmor::win32 {

// Shows the program's boxes and ends its process. The hint and error boxes are locals that run
// modally, so each call returns only after its box has closed.
void Win32Boxes::ShowMessage(std::string_view text) {
  TMessageForm form(os::Wide(text), BoxOwner());
  form.ShowModal();
}

void Win32Boxes::ShowErrorBox(std::string_view caption, std::string_view text) {
  TErrorBox box(os::Wide(caption), os::Wide(text), BoxOwner());
  box.ShowModal();
}

void Win32Boxes::ShowLastResortBox(std::string_view text) {
  MessageBoxW(nullptr, os::Wide(text).c_str(), os::Wide(box_texts::kLastResortCaption).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void Win32Program::EndProcess(int exitCode) {
  if (Application) {
    TApplication* application = Application;
    // The global is cleared before the delete, so code that runs during destruction and tests
    // Application finds null.
    Application = nullptr;
    delete application;
  }
  std::fflush(nullptr);
  // Static objects such as the font cache are destroyed here, after the application object, but
  // locals of the callers are not unwound.
  std::exit(exitCode);
}

Win32Program& Program() {
  static Win32Program program;
  return program;
}

}  // namespace velmor::win32
