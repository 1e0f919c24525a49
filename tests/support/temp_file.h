// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files for tests on every system: a temporary file with given contents, opened for reading
// through os/system.h, and standard output and error captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "os/system.h"

namespace velmor::testing {

// A file in the temporary folder holding `contents`, open for reading at its start; removed
// when the object goes.
class TempFile {
 public:
  explicit TempFile(std::string_view contents = {}) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("velmor-test-" + std::to_string(random()) + "-" + std::to_string(random()) + ".txt");
    std::ofstream(path_, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
    os::ErrorCode error = 0;
    const std::u8string name = path_.u8string();
    file_ = os::OpenForReading(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), error);
    EXPECT_NE(file_, os::kNoFile) << os::ErrorText(error);
  }
  ~TempFile() {
    if (file_ != os::kNoFile) os::Close(file_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  os::File file() const { return file_; }

 private:
  std::filesystem::path path_;
  os::File file_ = os::kNoFile;
};

// Outputs held in memory: a write to one of these handles appends to its text. The handles
// are numbers no system gives a file, so that the program under test takes them for no
// regular file.
struct CapturedOutputs {
  static constexpr os::File kOutput = 0x7e57001;
  static constexpr os::File kError = 0x7e57002;
  static inline std::map<os::File, std::string> texts;

  static void Clear() { texts.clear(); }
  static std::ptrdiff_t Write(os::File file, const void* data, std::size_t size, os::ErrorCode&) {
    texts[file].append(static_cast<const char*>(data), size);
    return static_cast<std::ptrdiff_t>(size);
  }
};

}  // namespace velmor::testing
