// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/line_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmor::cli {

LineStream::LineStream(int outputFd, std::size_t blockSize, const FileCalls& calls,
                       const LongLineRule& longLines)
    : blockSize_(blockSize), calls_(calls), outputFd_(outputFd), input_(std::max(blockSize, kByteOrderMark.size()), '\0'), longLine_(longLines) {
  output_.reserve(blockSize + blockSize / 4);
}

StreamStatus LineStream::Flush() {
  if (writeError_ != 0) return StreamStatus{StreamResult::WriteFailed, writeError_};
  if (output_.empty()) return StreamStatus{};
  const bool written = detail::WriteAll(calls_, outputFd_, output_);
  output_.clear();
  if (written) return StreamStatus{};
  // A failed output stays failed: a later write would leave a gap in the lines.
  writeError_ = errno != 0 ? errno : EIO;
  return StreamStatus{StreamResult::WriteFailed, writeError_};
}

namespace detail {

ssize_t ReadSome(const FileCalls& calls, int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = calls.read(fd, buffer, size);
    if (count >= 0 || errno != EINTR) return count;
  }
}

bool WriteAll(const FileCalls& calls, int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t count = calls.write(fd, data.data(), data.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) {  // no progress and no reason: do not spin
      errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

const char* FindNewline(const char* begin, const char* end) {
  return static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
}

}  // namespace detail
}  // namespace velmor::cli
