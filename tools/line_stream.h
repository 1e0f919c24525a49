// Streaming lines from one file descriptor to another in large blocks.
//
// Input is read in blocks and split on "\n"; a last line without "\n" counts as a line, and
// "\r" is an ordinary byte of the line. For each line the handler appends one output line
// (without "\n") to a buffer that is written out in large blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace velmor::cli {

enum class StreamResult { Done, ReadFailed, WriteFailed };

// Calls handleLine(line, out) for every line of `inputFd`, in order, and writes each output
// line followed by "\n" to `outputFd`. `blockSize` is the size of one read and the amount
// of output gathered before a write; a line longer than it is read whole all the same.
template <typename HandleLine>
StreamResult StreamLines(int inputFd, int outputFd, HandleLine&& handleLine,
                         std::size_t blockSize = std::size_t{1} << 20);

namespace detail {

// read() of up to `size` bytes, repeated on interruption: bytes read, 0 at the end, -1 on
// failure.
long ReadSome(int fd, char* buffer, std::size_t size);
// Writes all of `data`; false on failure.
bool WriteAll(int fd, std::string_view data);
const char* FindNewline(const char* begin, const char* end);

}  // namespace detail

template <typename HandleLine>
StreamResult StreamLines(int inputFd, int outputFd, HandleLine&& handleLine,
                         std::size_t blockSize) {
  std::string input(blockSize, '\0');
  std::string output;
  output.reserve(blockSize + blockSize / 4);
  std::size_t held = 0;  // bytes of an unfinished line at the front of `input`

  const auto emit = [&](std::string_view line) -> bool {
    handleLine(line, output);
    output.push_back('\n');
    if (output.size() < blockSize) return true;
    const bool written = detail::WriteAll(outputFd, output);
    output.clear();
    return written;
  };

  for (;;) {
    if (held == input.size()) input.resize(input.size() * 2);  // a line longer than a block
    const long count = detail::ReadSome(inputFd, input.data() + held, input.size() - held);
    if (count < 0) return StreamResult::ReadFailed;
    if (count == 0) break;

    const char* const data = input.data();
    const char* const end = data + held + static_cast<std::size_t>(count);
    const char* lineStart = data;
    // The held bytes hold no "\n": the search starts behind them.
    const char* searchFrom = data + held;
    while (const char* newline = detail::FindNewline(searchFrom, end)) {
      if (!emit(std::string_view(lineStart, static_cast<std::size_t>(newline - lineStart))))
        return StreamResult::WriteFailed;
      lineStart = searchFrom = newline + 1;
    }
    held = static_cast<std::size_t>(end - lineStart);
    if (held != 0 && lineStart != data) std::memmove(input.data(), lineStart, held);
  }

  if (held != 0 && !emit(std::string_view(input.data(), held))) return StreamResult::WriteFailed;
  if (!output.empty() && !detail::WriteAll(outputFd, output)) return StreamResult::WriteFailed;
  return StreamResult::Done;
}

}  // namespace velmor::cli
