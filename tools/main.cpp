// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli: the window's computations for scripts, one output line per input line.
#include <clocale>
#include <string_view>
#include <vector>

#include "tools/cli_run.h"

int main(int argc, char** argv) {
  // The system's reasons for failed files in the user's language, and in the user's
  // character set: without it the C library writes its German texts with "?" for every
  // umlaut. Numbers follow the tool's own decimal symbol, never the C library's locale.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return velmor::cli::RunCli(arguments);
}
