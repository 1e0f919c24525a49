// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An input read as UTF-8 text whatever the encoding its byte-order mark names: a text that
// begins with the UTF-16 mark (FF FE, little-endian, as Notepad's "Unicode" and the ">" of
// older PowerShell write it; FE FF, big-endian) is handed on converted to UTF-8, beginning
// with the UTF-8 mark in place of the UTF-16 one, so that it reads exactly as its UTF-8
// twin with a mark. Units that stand for no character (a surrogate without its partner, an
// odd last byte) become U+FFFD. Any other input is handed on unchanged, read straight into
// the reader's own buffer: only the first read looks at it.
//
// A LineStream reads it through its read call: construct the stream with EncodedInput::Read
// as that call and pass AsFile() as the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "os/system.h"

namespace velmor::cli {

class EncodedInput {
 public:
  using ReadCall = std::ptrdiff_t (*)(os::File file, void* buffer, std::size_t size, os::ErrorCode& error);

  // Reads `file` with `read` (os::Read, or a test's).
  EncodedInput(os::File file, ReadCall read) : file_(file), read_(read) {}
  EncodedInput(const EncodedInput&) = delete;
  EncodedInput& operator=(const EncodedInput&) = delete;

  // This input as the file argument of Read.
  os::File AsFile() { return reinterpret_cast<os::File>(this); }

  // A read call as os::Read's: `self` is an AsFile().
  static std::ptrdiff_t Read(os::File self, void* buffer, std::size_t size, os::ErrorCode& error);

 private:
  enum class Encoding { Undecided, Utf8, Utf16LittleEndian, Utf16BigEndian };

  std::ptrdiff_t ReadInto(char* buffer, std::size_t size, os::ErrorCode& error);
  std::optional<std::ptrdiff_t> Decide(char* buffer, std::size_t size, os::ErrorCode& error);
  // Converts the whole units of raw_ into decoded_; at the end, what is left as well.
  void Decode(bool atEnd);
  std::ptrdiff_t HandOut(char* buffer, std::size_t size);

  os::File file_;
  ReadCall read_;
  Encoding encoding_ = Encoding::Undecided;
  std::string raw_;      // bytes read but not yet converted (or not yet decided on)
  std::string decoded_;  // UTF-8 not yet handed out, from decodedAt_ on
  std::size_t decodedAt_ = 0;
  bool ended_ = false;            // the input has ended (UTF-16)
  bool failed_ = false;           // a read failed after text that is still handed out
  os::ErrorCode failure_ = 0;
};

}  // namespace velmor::cli
