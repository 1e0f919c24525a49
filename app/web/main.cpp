// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry sequence in the page: the number settings, the application object,
// then the window logic's sequence (the main window, the page's event loop, the end).
#include "text/number_settings.h"
#include "ui/entry_sequence.h"
#include "ui/web/web_window.h"

int main() {
  using namespace velmor;
  RunProgram(web::Program(), []() -> platform::Application& {
    ReadNumberSettings();
    return web::StartApplication();
  });
}
