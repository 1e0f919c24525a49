// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli: the window's computations for scripts, one output line per input line.
#include <string>
#include <string_view>
#include <vector>

#include "os/system.h"
#include "tools/cli_run.h"

int main(int argc, char** argv) {
  velmor::os::PrepareCommandLineProcess();
  const std::vector<std::string> arguments = velmor::os::CommandLineArguments(argc, argv);
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return velmor::cli::RunCli(views);
}
