// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files, paths and arguments through the POSIX calls: on Linux and other POSIX systems, and
// in the web build, whose C library gives the same calls (under node on the machine's own
// files). The standard streams and reading and writing are each system's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/system.h"

namespace velmor::os {

std::string_view FileNameOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// The shell has expanded the patterns already.
std::vector<std::string> ExpandFileOperand(std::string_view operand) { return {std::string(operand)}; }

namespace {
int Descriptor(File file) { return static_cast<int>(file); }
}  // namespace

const char* FindByte(const char* begin, const char* end, char byte) {
  if (begin == end) return nullptr;  // the range may be two null pointers: memchr takes none
  return static_cast<const char*>(std::memchr(begin, static_cast<unsigned char>(byte), static_cast<std::size_t>(end - begin)));
}

File OpenForReading(std::string_view name, ErrorCode& error) {
  // A name with a NUL byte names no file; the system would read only its start.
  if (name.find('\0') != std::string_view::npos) {
    error = ENOENT;
    return kNoFile;
  }
  const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return kNoFile;
  }
  return fd;
}

void Close(File file) { ::close(Descriptor(file)); }

std::string ErrorText(ErrorCode error) { return std::strerror(error); }

ErrorCode OutOfMemoryError() { return ENOMEM; }
ErrorCode InputOutputError() { return EIO; }
ErrorCode BadFileError() { return EBADF; }

}  // namespace velmor::os
