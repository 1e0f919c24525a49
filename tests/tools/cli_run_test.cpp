// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli as a whole, run in the test's process with failing reads and writes: every
// finished line is written before the failure is reported, and the exit code is 1.
#include "tools/cli_run.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>


namespace velmor::cli {
namespace {

// A file in memory.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view contents = {}) : fd_(::memfd_create("velmor-cli-test", 0)) {
    EXPECT_EQ(::write(fd_, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    ::lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  std::string Contents() const {
    std::string text;
    char buffer[4096];
    ssize_t count;
    for (off_t at = 0; (count = ::pread(fd_, buffer, sizeof buffer, at)) > 0; at += count)
      text.append(buffer, static_cast<std::size_t>(count));
    return text;
  }

 private:
  int fd_;
};

struct RunOutcome {
  int exitCode;
  std::string out, err;
};

class CliRunTest : public ::testing::Test {
 protected:
  static RunOutcome RunWith(std::vector<std::string_view> arguments, std::string_view input,
                     const FileCalls& calls) {
    MemoryFile in(input), out, err;
    outputFd = out.fd();
    const int exitCode = RunCli(arguments, StandardFiles{in.fd(), out.fd(), err.fd()}, calls);
    return RunOutcome{exitCode, out.Contents(), err.Contents()};
  }

  static inline int outputFd = -1;  // standard output of the run under way
};

std::string Reason(int error) { return std::strerror(error); }

// The first read succeeds, every later one fails with EIO: the lines of the first read are
// answered and written, the unfinished line is not.
TEST_F(CliRunTest, ReadFailureAfterSomeLines) {
  static int reads = 0;
  reads = 0;
  const FileCalls secondReadFails{[](int fd, void* buffer, std::size_t size) -> ssize_t {
                                    if (++reads == 1) return ::read(fd, buffer, size);
                                    errno = EIO;
                                    return -1;
                                  },
                                  ::write};
  // Everything arrives with the first read, but its last line is not finished.
  const RunOutcome run = RunWith({"solve", "--separator", ","}, "1\t-3\t2\n0\t\t\n1\t2\t", secondReadFails);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\nhint\ta muss ungleich Null sein!\n");
  EXPECT_EQ(run.err, "velmor-cli: Lesefehler auf der Standardeingabe: " + Reason(EIO) + "\n");
}

TEST_F(CliRunTest, WriteFailure) {
  const FileCalls outputFails{::read, [](int fd, const void* data, std::size_t size) -> ssize_t {
                                if (fd == outputFd) {
                                  errno = ENOSPC;
                                  return -1;
                                }
                                return ::write(fd, data, size);
                              }};
  const RunOutcome run = RunWith({"read", "--separator", "."}, "1\n2\n", outputFails);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velmor-cli: Schreibfehler auf der Standardausgabe: " + Reason(ENOSPC) + "\n");

  // The same for the answers to --help and --version.
  for (std::string_view request : {"--help", "--version"}) {
    const RunOutcome information = RunWith({request}, "", outputFails);
    EXPECT_EQ(information.exitCode, 1) << request;
    EXPECT_EQ(information.err, "velmor-cli: Schreibfehler auf der Standardausgabe: " + Reason(ENOSPC) + "\n");
  }
}

}  // namespace
}  // namespace velmor::cli
