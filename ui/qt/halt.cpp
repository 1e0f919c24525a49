// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/halt.h"

#include <cstdio>
#include <cstdlib>

#include "ui/qt/t_application.h"

namespace velmor {

void Halt(int exitCode) {
  if (Application) {
    Application->DestroyComponents();
    delete Application;
    Application = nullptr;
  }
  std::fflush(nullptr);
  std::exit(exitCode);
}

}  // namespace velmor
