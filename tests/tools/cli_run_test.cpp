// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli as a whole, run in the test's process with failing reads and writes: every
// finished line is written before the failure is reported, and the exit code is 1.
#include "tools/cli_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/system.h"
#include "tests/support/temp_file.h"

namespace velmor::cli {
namespace {

using testing::CapturedOutputs;
using testing::TempFile;

struct RunOutcome {
  int exitCode;
  std::string out, err;
};

class CliRunTest : public ::testing::Test {
 protected:
  // Runs the tool on `input` with `calls`, whose writes must go to CapturedOutputs.
  static RunOutcome RunWith(std::vector<std::string_view> arguments, std::string_view input,
                            const FileCalls& calls) {
    TempFile in(input);
    CapturedOutputs::Clear();
    const int exitCode =
        RunCli(arguments, os::StandardFiles{in.file(), CapturedOutputs::kOutput, CapturedOutputs::kError}, calls);
    return RunOutcome{exitCode, CapturedOutputs::texts[CapturedOutputs::kOutput],
                      CapturedOutputs::texts[CapturedOutputs::kError]};
  }
};

std::string Reason(os::ErrorCode error) { return os::ErrorText(error); }

// The first read succeeds, every later one fails: the lines of the first read are answered
// and written, the unfinished line is not.
TEST_F(CliRunTest, ReadFailureAfterSomeLines) {
  static int reads = 0;
  reads = 0;
  const FileCalls secondReadFails{
      [](os::File file, void* buffer, std::size_t size, os::ErrorCode& error) -> std::ptrdiff_t {
        if (++reads == 1) return os::Read(file, buffer, size, error);
        error = os::InputOutputError();
        return -1;
      },
      CapturedOutputs::Write};
  // Everything arrives with the first read, but its last line is not finished.
  const RunOutcome run = RunWith({"solve", "--separator", ","}, "1\t-3\t2\n0\t\t\n1\t2\t", secondReadFails);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\nhint\ta muss ungleich Null sein!\n");
  EXPECT_EQ(run.err, "velmor-cli: Lesefehler auf der Standardeingabe: " + Reason(os::InputOutputError()) + "\n");
}

TEST_F(CliRunTest, WriteFailure) {
  const FileCalls outputFails{
      os::Read, [](os::File file, const void* data, std::size_t size, os::ErrorCode& error) -> std::ptrdiff_t {
        if (file == CapturedOutputs::kOutput) {
          error = os::OutOfMemoryError();
          return -1;
        }
        return CapturedOutputs::Write(file, data, size, error);
      }};
  const RunOutcome run = RunWith({"read", "--separator", "."}, "1\n2\n", outputFails);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velmor-cli: Schreibfehler auf der Standardausgabe: " + Reason(os::OutOfMemoryError()) + "\n");

  // The same for the answers to --help and --version.
  for (std::string_view request : {"--help", "--version"}) {
    const RunOutcome information = RunWith({request}, "", outputFails);
    EXPECT_EQ(information.exitCode, 1) << request;
    EXPECT_EQ(information.err, "velmor-cli: Schreibfehler auf der Standardausgabe: " + Reason(os::OutOfMemoryError()) + "\n");
  }
}

}  // namespace
}  // namespace velmor::cli
