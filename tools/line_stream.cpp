// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/line_stream.h"

#include <algorithm>
#include <cstring>

namespace velmor::cli {

LineStream::LineStream(os::File output, std::size_t blockSize, const FileCalls& calls,
                       const LongLineRule& longLines)
    : blockSize_(blockSize), calls_(calls), outputFile_(output), input_(std::max(blockSize, kByteOrderMark.size()), '\0'), longLine_(longLines) {
  output_.reserve(blockSize + blockSize / 4);
}

StreamStatus LineStream::Flush() {
  if (writeError_ != 0) return StreamStatus{StreamResult::WriteFailed, writeError_};
  if (output_.empty()) return StreamStatus{};
  os::ErrorCode error = 0;
  const bool written = detail::WriteAll(calls_, outputFile_, output_, error);
  output_.clear();
  if (written) return StreamStatus{};
  // A failed output stays failed: a later write would leave a gap in the lines.
  writeError_ = error != 0 ? error : os::InputOutputError();
  return StreamStatus{StreamResult::WriteFailed, writeError_};
}

namespace detail {

bool WriteAll(const FileCalls& calls, os::File file, std::string_view data, os::ErrorCode& error) {
  while (!data.empty()) {
    const std::ptrdiff_t count = calls.write(file, data.data(), data.size(), error);
    if (count < 0) return false;
    if (count == 0) {  // no progress and no reason: do not spin
      error = os::InputOutputError();
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

const char* FindNewline(const char* begin, const char* end) {
  return os::FindByte(begin, end, '\n');
}

}  // namespace detail
}  // namespace velmor::cli
