// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system interface on Linux and other POSIX systems: number settings, the
// program itself, the standard streams, reading and writing, the request to end. Opening
// files, paths and arguments: files_posix.cpp.
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "os/system.h"

namespace velmor::os {

char ReadDecimalSymbol() {
  char symbol = '.';
  // A locale object of our own: the process-wide locale stays as it is, so the C library
  // and the toolkit keep reading "." where they expect it.
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    // One byte only, and ASCII: a longer symbol, or a byte of a multi-byte character,
    // cannot stand for one character of our UTF-8 texts.
    if (radix && radix[0] != '\0' && radix[1] == '\0' && static_cast<unsigned char>(radix[0]) < 0x80)
      symbol = radix[0];
    freelocale(numeric);
  }
  return symbol;
}

std::string MissingNumberLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return {};
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
    freelocale(numeric);
    return {};
  }
  return name;
}

std::string ExecutablePath() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

CodeModule ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (address && ::dladdr(address, &info) != 0 && info.dli_fname && info.dli_fbase) {
    return {std::string(FileNameOfPath(info.dli_fname)),
            reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
  }
  return {std::string(FileNameOfPath(ExecutablePath())), reinterpret_cast<std::uintptr_t>(address) - kNoModuleBase};
}

void PrepareCommandLineProcess() {
  // The system's reasons for failed files in the user's language, and in the user's
  // character set: without it the C library writes its German texts with "?" for every
  // umlaut. Numbers follow the program's own decimal symbol, never the C library's locale.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
}

StandardFiles StandardStreams() { return {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}; }

namespace {
int Descriptor(File file) { return static_cast<int>(file); }
}  // namespace

std::ptrdiff_t Read(File file, void* buffer, std::size_t size, ErrorCode& error) {
  for (;;) {
    const ssize_t count = ::read(Descriptor(file), buffer, size);
    if (count >= 0) return count;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

std::ptrdiff_t Write(File file, const void* data, std::size_t size, ErrorCode& error) {
  for (;;) {
    const ssize_t count = ::write(Descriptor(file), data, size);
    if (count > 0 || (count == 0 && size == 0)) return count;
    if (count == 0) {  // no progress and no reason: do not let the caller spin
      error = EIO;
      return -1;
    }
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

std::optional<FileIdentity> RegularFileIdentity(File file) {
  struct stat status;
  if (::fstat(Descriptor(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // Async-signal-safe; a full pipe already holds a pending request.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

File WatchTerminationRequest() {
  if (signalPipe[0] >= 0) return signalPipe[0];
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return kNoFile;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  // The terminal closing under the program is the same kind of end, unless whoever started
  // it asked for SIGHUP to be ignored (nohup).
  struct sigaction hangup {};
  if (::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN)
    ::sigaction(SIGHUP, &action, nullptr);
  return signalPipe[0];
}

}  // namespace velmor::os
