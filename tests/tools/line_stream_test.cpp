// Splitting a stream into lines and writing one output line for each, whatever the block
// boundaries.
#include "tools/line_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace velmor::cli {
namespace {

// A temporary file holding `contents`, positioned at its start.
class TempFile {
 public:
  explicit TempFile(std::string_view contents = {}) : file_(std::tmpfile()) {
    if (!contents.empty()) std::fwrite(contents.data(), 1, contents.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }
  ~TempFile() { std::fclose(file_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fileno(file_); }
  std::string Contents() const {
    std::string text;
    char buffer[4096];
    ssize_t count;
    for (off_t at = 0; (count = ::pread(fd(), buffer, sizeof buffer, at)) > 0; at += count)
      text.append(buffer, static_cast<std::size_t>(count));
    return text;
  }

 private:
  std::FILE* file_;
};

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
      {"a\r\nb\r", "[a\r]\n[b\r]\n"},  // "\r" belongs to the line
      {std::string("a\0b\n", 4), std::string("[a\0b]\n", 6)},
      {"a long line that spans many blocks\nx\n", "[a long line that spans many blocks]\n[x]\n"},
  };
  for (std::size_t blockSize : {1, 2, 3, 7, 1 << 20}) {
    for (const auto& c : cases) {
      TempFile input(c.input), output;
      ASSERT_EQ(StreamLines(input.fd(), output.fd(), Bracket, blockSize), StreamResult::Done);
      EXPECT_EQ(output.Contents(), c.expected)
          << "block size " << blockSize << ", input " << ::testing::PrintToString(c.input);
    }
  }
}

TEST(LineStream, ReportsFailuresOfReadingAndWriting) {
  TempFile input("a\n"), output;
  EXPECT_EQ(StreamLines(-1, output.fd(), Bracket), StreamResult::ReadFailed);

  const int readOnly = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(StreamLines(input.fd(), readOnly, Bracket), StreamResult::WriteFailed);
  ::close(readOnly);
}

}  // namespace
}  // namespace velmor::cli
