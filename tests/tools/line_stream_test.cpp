// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a stream into lines and writing one output line for each, whatever the block
// boundaries.
#include "tools/line_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "os/system.h"
#include "tests/support/stream_lines.h"
#include "tests/support/temp_file.h"

namespace velmor::cli {
namespace {

using testing::CapturedOutputs;
using testing::TempFile;

// The calls of a stream whose output is captured in memory.
constexpr FileCalls kCaptured{os::Read, CapturedOutputs::Write};
constexpr os::File kOutput = CapturedOutputs::kOutput;
std::string Captured() { return CapturedOutputs::texts[kOutput]; }

void Bracket(std::string_view line, std::string& out) {
  out.push_back('[');
  out.append(line);
  out.push_back(']');
}

TEST(LineStream, OneOutputLinePerInputLineAtAnyBlockSize) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"", ""},
      {"a", "[a]\n"},  // a last line without "\n" counts
      {"a\n", "[a]\n"},
      {"a\nb", "[a]\n[b]\n"},
      {"\n\n", "[]\n[]\n"},
      // A "\r" before "\n", or at the very end, belongs to the line ending; any other is
      // part of the line.
      {"a\r\nb\r\n", "[a]\n[b]\n"},
      {"a\r\nb\r", "[a]\n[b]\n"},
      {"a\r\nb", "[a]\n[b]\n"},
      {"\r\n\r", "[]\n[]\n"},
      {"a\rb\r\r\n\rc", "[a\rb\r]\n[\rc]\n"},
      {std::string("a\0b\n", 4), std::string("[a\0b]\n", 6)},
      {"a long line that spans many blocks\nx\n", "[a long line that spans many blocks]\n[x]\n"},
      // A byte-order mark at the very start is dropped; anywhere else it is kept.
      {"\xEF\xBB\xBF" "a\n", "[a]\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\r\n", "[]\n"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", "[\xEF\xBB\xBF" "a]\n"},
      {"a\n\xEF\xBB\xBF" "b", "[a]\n[\xEF\xBB\xBF" "b]\n"},
      {" \xEF\xBB\xBF", "[ \xEF\xBB\xBF]\n"},
      {"\xEF\xBB", "[\xEF\xBB]\n"},  // only the start of a mark
      {"\xEF\xBB\n", "[\xEF\xBB]\n"},
      {"\xEF\xBBx", "[\xEF\xBBx]\n"},
  };
  for (std::size_t blockSize : {1, 2, 3, 7, 1 << 20}) {
    for (const auto& c : cases) {
      TempFile input(c.input);
      CapturedOutputs::Clear();
      ASSERT_EQ(StreamLines(input.file(), kOutput, Bracket, blockSize, kCaptured).result, StreamResult::Done);
      EXPECT_EQ(Captured(), c.expected)
          << "block size " << blockSize << ", input " << ::testing::PrintToString(c.input);
    }
  }
}

// The system's own failures, with real files: reading what is no file, writing to a file
// open for reading only.
TEST(LineStream, ReportsFailuresOfReadingAndWriting) {
  TempFile input("a\n");
  CapturedOutputs::Clear();
  const StreamStatus unreadable = StreamLines(os::kNoFile, kOutput, Bracket, kDefaultBlockSize, kCaptured);
  EXPECT_EQ(unreadable.result, StreamResult::ReadFailed);
  EXPECT_EQ(unreadable.error, os::BadFileError());
  EXPECT_EQ(Captured(), "");

  TempFile readOnly;
  const StreamStatus unwritable = StreamLines(input.file(), readOnly.file(), Bracket);
  EXPECT_EQ(unwritable.result, StreamResult::WriteFailed);
  EXPECT_NE(unwritable.error, 0);
  EXPECT_FALSE(os::ErrorText(unwritable.error).empty());
}

// An input that hands out its chunks one read at a time, as a pipe does when its writer
// sends line by line, and records what had been written before each read.
struct ChunkedInput {
  static inline std::vector<std::string> chunks;
  static inline std::size_t next = 0;
  static inline os::ErrorCode failWith = 0;  // the failure of a read after the last chunk; 0: end of input
  static inline std::vector<std::string> writtenBeforeRead;
  static inline std::string written;

  static void Start(std::vector<std::string> inputChunks, os::ErrorCode failure) {
    chunks = std::move(inputChunks);
    next = 0;
    failWith = failure;
    writtenBeforeRead.clear();
    written.clear();
  }
  static std::ptrdiff_t Read(os::File, void* buffer, std::size_t size, os::ErrorCode& error) {
    writtenBeforeRead.push_back(written);
    if (next == chunks.size()) {
      error = failWith;
      return failWith == 0 ? 0 : -1;
    }
    std::string& chunk = chunks[next];
    const std::size_t count = std::min(size, chunk.size());
    std::memcpy(buffer, chunk.data(), count);
    chunk.erase(0, count);
    if (chunk.empty()) ++next;
    return static_cast<std::ptrdiff_t>(count);
  }
  static std::ptrdiff_t Write(os::File, const void* data, std::size_t size, os::ErrorCode&) {
    written.append(static_cast<const char*>(data), size);
    return static_cast<std::ptrdiff_t>(size);
  }
  static constexpr FileCalls kCalls{Read, Write};
};

// Every answer is written before the next read, which may wait: a script that sends one line
// and waits for its answer gets it, and an unfinished line waits for its end.
TEST(LineStream, AnswersAreWrittenBeforeEachRead) {
  ChunkedInput::Start({"a\n", "b\nc", "c\n", "d"}, 0);
  EXPECT_EQ(StreamLines(0, 1, Bracket, kDefaultBlockSize, ChunkedInput::kCalls).result,
            StreamResult::Done);
  const std::vector<std::string> expected = {"", "[a]\n", "[a]\n[b]\n", "[a]\n[b]\n[cc]\n",
                                             "[a]\n[b]\n[cc]\n"};
  EXPECT_EQ(ChunkedInput::writtenBeforeRead, expected);
  EXPECT_EQ(ChunkedInput::written, "[a]\n[b]\n[cc]\n[d]\n");
}

// A read that fails after some lines were answered: those lines are written, the unfinished
// line is dropped, and the failure carries the system's reason.
TEST(LineStream, ReadFailureKeepsTheFinishedLines) {
  ChunkedInput::Start({"1\n2\n", "3\n4"}, os::InputOutputError());
  const StreamStatus status = StreamLines(0, 1, Bracket, kDefaultBlockSize, ChunkedInput::kCalls);
  EXPECT_EQ(status.result, StreamResult::ReadFailed);
  EXPECT_EQ(status.error, os::InputOutputError());
  EXPECT_EQ(ChunkedInput::written, "[1]\n[2]\n[3]\n");
}

// Once a write failed, nothing more is written: a later line must not follow a gap.
TEST(LineStream, WriteFailureStaysFailed) {
  static int writes = 0;
  writes = 0;
  const FileCalls failingSecondWrite{
      os::Read, [](os::File, const void*, std::size_t size, os::ErrorCode& error) -> std::ptrdiff_t {
        if (++writes == 2) {
          error = os::OutOfMemoryError();
          return -1;
        }
        return static_cast<std::ptrdiff_t>(size);
      }};
  TempFile input("1\n2\n3\n");
  LineStream stream(kOutput, 4, failingSecondWrite);  // a write for every line
  const StreamStatus status = stream.ReadLines(input.file(), Bracket);
  EXPECT_EQ(status.result, StreamResult::WriteFailed);
  EXPECT_EQ(status.error, os::OutOfMemoryError());
  EXPECT_EQ(stream.Flush().result, StreamResult::WriteFailed);
  EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace velmor::cli

namespace velmor::cli {
namespace {

// A line of `kLongLineBytes` bytes made by a read call of its own: a "1", TAB, then blanks,
// "-3", TAB, "2" and "\r\n", and after it the short line "7".
constexpr std::size_t kLongLineBytes = std::size_t{64} << 20;
std::size_t longLineRead = 0;
std::ptrdiff_t ReadLongLine(os::File, void* buffer, std::size_t size, os::ErrorCode&) {
  const std::string_view head = "1\t", tail = "-3\t2\r\n7";
  const std::size_t total = kLongLineBytes + tail.size();
  auto* bytes = static_cast<char*>(buffer);
  std::size_t count = 0;
  for (; count < size && longLineRead < total; ++count, ++longLineRead) {
    const std::size_t at = longLineRead;
    bytes[count] = at < head.size() ? head[at] : at < kLongLineBytes ? ' ' : tail[at - kLongLineBytes];
  }
  return static_cast<std::ptrdiff_t>(count);
}

// A line far longer than a block is answered from a short line with the same answer, and
// never held whole.
TEST(LineStream, LongLineIsHandedOnShortened) {
  for (const bool fields : {true, false}) {
    longLineRead = 0;
    CapturedOutputs::Clear();
    std::vector<std::string> lines;
    FileCalls calls = kCaptured;
    calls.read = ReadLongLine;
    const auto keep = [&](std::string_view line, std::string& out) {
      lines.emplace_back(line);
      out.append("x");
    };
    ASSERT_EQ(StreamLines(os::kNoFile, kOutput, keep, 1 << 16, calls, LongLineRule{fields, ','}).result,
              StreamResult::Done);
    ASSERT_EQ(lines.size(), 2u);
    // solve's fields: the blanks before -3 shrink to one; read's one text fails.
    EXPECT_EQ(lines[0], fields ? "1\t -3\t2" : std::string(4062, 'x'));
    EXPECT_EQ(lines[1], "7");
    EXPECT_EQ(Captured(), "x\nx\n");
  }
}

TEST(LongLine, KeepsShortFieldsAsTheyStandAndAtMostFourFields) {
  LongLine line(LongLineRule{true, '.'});
  line.Append("1\t\r2\t3\r");
  line.Append("\r");  // the CR before was no line end, this one is
  EXPECT_EQ(line.Finish(), "1\t\r2\t3\r");
  line.Append("a\tb\tc\td\te\tf");
  EXPECT_EQ(line.Finish(), "a\tb\tc\td");  // four fields are as refused as six
  // A field beyond the bytes held is shortened, alone: its neighbours stay as they are.
  const std::string zeros(LongLine::kHeldFieldBytes, '0');
  line.Append(zeros + "1.5\t" + zeros);
  line.Append("\t" + std::string(LongLine::kHeldFieldBytes + 1, 'z'));
  EXPECT_TRUE(line.Finish() == " 1.5\t" + zeros + "\t" + std::string(4062, 'x'));
  line.Append(zeros + "1,5");  // no number with the symbol "."
  EXPECT_TRUE(line.Finish() == std::string(4062, 'x'));
}

}  // namespace
}  // namespace velmor::cli
