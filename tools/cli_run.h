// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli as a whole, without being a process of its own: the command line, the inputs in
// turn, the answers, the reports and the exit code. main() calls it with the standard files;
// tests call it with files of their own and with failing system calls.
#pragma once

#include <span>
#include <string_view>

#include "os/system.h"
#include "tools/line_stream.h"

namespace velmor::cli {

inline constexpr int kExitAnswered = 0;      // every line answered (ok, hint or error)
inline constexpr int kExitFileFailed = 1;    // a file could not be opened, read or written
inline constexpr int kExitUsage = 2;         // the command line is wrong

// Runs the tool with `arguments` (those after the program name) and returns its exit code.
//
// The inputs are read in turn. A file that cannot be opened or read is reported on standard
// error and skipped: the others are still answered, and the exit code is 1. Before the
// report every line answered so far has been written. An input that is the regular file
// standard output writes to is refused the same way (reading it would answer the answers
// without end), and so is a file for which memory cannot be had. A write failure ends the run
// at once, reported, with exit code 1. Without --separator the user's locale gives the
// decimal symbol; a locale named but not installed is reported once as a warning.
int RunCli(std::span<const std::string_view> arguments, const os::StandardFiles& files = os::StandardStreams(),
           const FileCalls& calls = {});

}  // namespace velmor::cli
