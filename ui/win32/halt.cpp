// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/halt.h"

#include <cstdio>
#include <cstdlib>

#include "ui/win32/t_application.h"

namespace velmor::win32 {

// Clears the global Application before deleting its object, so a nested call skips the deletion,
// then flushes the streams and exits.
void Halt(int exitCode) {
  if (Application) {
    TApplication* application = Application;
    Application = nullptr;
    delete application;
  }
  std::fflush(nullptr);
  std::exit(exitCode);
}

}  // namespace velmor::win32
