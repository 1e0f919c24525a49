// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The process around the native window: its three boxes and its end.
#pragma once

#include "ui/platform.h"

namespace velmor::win32 {

class Win32Boxes : public platform::Boxes {
 public:
  void ShowMessage(std::string_view text) override;
  void ShowErrorBox(std::string_view caption, std::string_view text) override;
  // The system's message box: no owner, OK, the error icon, task-modal.
  void ShowLastResortBox(std::string_view text) override;
};

class Win32Program : public platform::Program {
 public:
  platform::Boxes& GetBoxes() override { return boxes_; }

 protected:
  // Hides and destroys the windows, then ends the process with `exitCode`.
  void EndProcess(int exitCode) override;

 private:
  Win32Boxes boxes_;
};

// The program's one process object.
Win32Program& Program();

}  // namespace velmor::win32
