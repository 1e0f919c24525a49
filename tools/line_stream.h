// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming lines from input files to one output file, in large blocks.
//
// Input is read in blocks and split into lines. A line ends with "\n", or with "\r\n": a
// "\r" just before the "\n" belongs to the line ending. A last line without "\n" is a line
// all the same, and a "\r" at its very end is dropped too, so that it reads as if the "\n"
// followed. Any other "\r" is an ordinary byte of the line. Each input's last line ends with
// that input: lines never run on from one file into the next.
//
// A line longer than a block is not held whole: it is taken on piece by piece into a
// LongLine (tools/long_line.h), and the handler gets the short line that answers the same.
// Memory stays bounded however long a line is.
//
// A UTF-8 byte-order mark at the very start of an input, as files written on Windows often
// have, is dropped; anywhere else it is part of its line.
//
// For each line the handler appends one output line (without "\n"). Output is gathered and
// written in large blocks, and also before every read: a read may wait for input (a pipe, a
// terminal), and the answers to the lines already read must not wait with it. On a file the
// reads are whole blocks, so this costs one write per block read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "os/system.h"
#include "tools/long_line.h"

namespace velmor::cli {

// The system calls the streams read and write with (os/system.h: an interrupted call is
// repeated there); tests put failing ones in their place.
struct FileCalls {
  std::ptrdiff_t (*read)(os::File file, void* buffer, std::size_t size, os::ErrorCode& error) = os::Read;
  std::ptrdiff_t (*write)(os::File file, const void* data, std::size_t size, os::ErrorCode& error) = os::Write;
};

enum class StreamResult { Done, ReadFailed, WriteFailed };

struct StreamStatus {
  StreamResult result = StreamResult::Done;
  os::ErrorCode error = 0;  // the system's reason for the failed call
};

inline constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class LineStream {
 public:
  // `blockSize` is the size of one read and the amount of output gathered before a write;
  // a line longer than it is taken on as `longLines` says.
  explicit LineStream(os::File output, std::size_t blockSize = kDefaultBlockSize,
                      const FileCalls& calls = {}, const LongLineRule& longLines = {});

  // Calls handleLine(line, out) for every line of `inputFd`, in order, and writes each
  // output line followed by "\n". On a read failure the unfinished line that was being read
  // is dropped (its rest is lost); every line before it has been answered and written. The
  // last output lines may still be gathered when this returns: Flush writes them.
  template <typename HandleLine>
  StreamStatus ReadLines(os::File input, HandleLine&& handleLine);

  // Writes every gathered output line.
  StreamStatus Flush();

 private:
  template <typename HandleLine>
  bool AnswerLine(const char* begin, const char* end, HandleLine& handleLine);
  template <typename HandleLine>
  bool AnswerText(std::string_view line, HandleLine& handleLine);

  std::size_t blockSize_;
  FileCalls calls_;
  os::File outputFile_;
  std::string input_;
  std::string output_;
  LongLine longLine_;
  os::ErrorCode writeError_ = 0;
};

namespace detail {

// Writes all of `data`; false on failure, with the reason in `error`.
bool WriteAll(const FileCalls& calls, os::File file, std::string_view data, os::ErrorCode& error);
const char* FindNewline(const char* begin, const char* end);

}  // namespace detail

template <typename HandleLine>
bool LineStream::AnswerLine(const char* begin, const char* end, HandleLine& handleLine) {
  if (end != begin && end[-1] == '\r') --end;
  return AnswerText(std::string_view(begin, static_cast<std::size_t>(end - begin)), handleLine);
}

template <typename HandleLine>
bool LineStream::AnswerText(std::string_view line, HandleLine& handleLine) {
  handleLine(line, output_);
  output_.push_back('\n');
  if (output_.size() < blockSize_) return true;
  return Flush().result == StreamResult::Done;
}

template <typename HandleLine>
StreamStatus LineStream::ReadLines(os::File input, HandleLine&& handleLine) {
  const auto writeFailed = [this] { return StreamStatus{StreamResult::WriteFailed, writeError_}; };
  std::size_t held = 0;  // bytes of an unfinished line at the front of `input_`
  bool longLine = false;  // the unfinished line outgrew a block: its start is in longLine_
  bool atStart = true;    // whether the input may still begin with a byte-order mark
  longLine_.Reset();
  for (;;) {
    if (Flush().result != StreamResult::Done) return writeFailed();
    if (held == input_.size()) {  // a line longer than a block: taken on piece by piece
      longLine_.Append(std::string_view(input_.data(), held));
      held = 0;
      longLine = true;
    }
    os::ErrorCode error = 0;
    const std::ptrdiff_t count = calls_.read(input, input_.data() + held, input_.size() - held, error);
    if (count < 0) return StreamStatus{StreamResult::ReadFailed, error};
    if (count == 0) break;

    const char* const data = input_.data();
    const char* const end = data + held + static_cast<std::size_t>(count);
    const char* lineStart = data;
    // The held bytes hold no "\n": the search starts behind them.
    const char* searchFrom = data + held;
    if (atStart) {  // a byte-order mark before the first line is dropped
      const std::size_t have = static_cast<std::size_t>(end - data);
      if (std::memcmp(data, kByteOrderMark.data(), std::min(have, kByteOrderMark.size())) != 0) {
        atStart = false;
      } else if (have < kByteOrderMark.size()) {  // the start of a mark, so far
        held = have;
        continue;
      } else {
        atStart = false;
        lineStart = data + kByteOrderMark.size();
        searchFrom = std::max(searchFrom, lineStart);
      }
    }
    while (const char* newline = detail::FindNewline(searchFrom, end)) {
      if (longLine) {
        longLine_.Append(std::string_view(lineStart, static_cast<std::size_t>(newline - lineStart)));
        longLine = false;
        if (!AnswerText(longLine_.Finish(), handleLine)) return writeFailed();
      } else if (!AnswerLine(lineStart, newline, handleLine)) {
        return writeFailed();
      }
      lineStart = searchFrom = newline + 1;
    }
    held = static_cast<std::size_t>(end - lineStart);
    if (held != 0 && lineStart != data) std::memmove(input_.data(), lineStart, held);
  }
  if (longLine) {
    longLine_.Append(std::string_view(input_.data(), held));
    if (!AnswerText(longLine_.Finish(), handleLine)) return writeFailed();
  } else if (held != 0 && !AnswerLine(input_.data(), input_.data() + held, handleLine)) {
    return writeFailed();
  }
  return StreamStatus{};
}

}  // namespace velmor::cli
