// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/encoded_input.h"

#include <algorithm>
#include <cstring>

namespace velmor::cli {
namespace {

constexpr std::size_t kUtf16ReadSize = std::size_t{1} << 16;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::ptrdiff_t EncodedInput::Read(os::File self, void* buffer, std::size_t size, os::ErrorCode& error) {
  return reinterpret_cast<EncodedInput*>(self)->ReadInto(static_cast<char*>(buffer), size, error);
}

std::ptrdiff_t EncodedInput::HandOut(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, decoded_.size() - decodedAt_);
  std::memcpy(buffer, decoded_.data() + decodedAt_, count);
  decodedAt_ += count;
  if (decodedAt_ == decoded_.size()) {
    decoded_.clear();
    decodedAt_ = 0;
  }
  return static_cast<std::ptrdiff_t>(count);
}

std::ptrdiff_t EncodedInput::ReadInto(char* buffer, std::size_t size, os::ErrorCode& error) {
  for (;;) {
    if (size == 0) return 0;
    if (decodedAt_ < decoded_.size()) return HandOut(buffer, size);
    if (failed_) {
      error = failure_;
      return -1;
    }
    switch (encoding_) {
      case Encoding::Utf8:
        return read_(file_, buffer, size, error);
      case Encoding::Undecided:
        if (const std::optional<std::ptrdiff_t> count = Decide(buffer, size, error)) return *count;
        continue;
      case Encoding::Utf16LittleEndian:
      case Encoding::Utf16BigEndian: {
        if (ended_) return 0;
        const std::size_t held = raw_.size();
        raw_.resize(held + kUtf16ReadSize);
        const std::ptrdiff_t count = read_(file_, raw_.data() + held, kUtf16ReadSize, error);
        raw_.resize(held + static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0)));
        if (count < 0) {
          // The text converted so far goes out first; the failure follows it.
          failed_ = true;
          failure_ = error;
        }
        if (count == 0) ended_ = true;
        Decode(ended_);
        continue;
      }
    }
  }
}

// The first read: straight into the reader's buffer, looked at for a UTF-16 mark. Returns
// what to hand on, or none when the text is UTF-16 or the first byte decided nothing.
std::optional<std::ptrdiff_t> EncodedInput::Decide(char* buffer, std::size_t size, os::ErrorCode& error) {
  const std::ptrdiff_t count = read_(file_, buffer, size, error);
  if (count < 0) {
    if (raw_.empty()) return count;
    // One byte of a possible mark came first: it goes out before the failure.
    encoding_ = Encoding::Utf8;
    decoded_ = raw_;
    raw_.clear();
    failed_ = true;
    failure_ = error;
    return HandOut(buffer, size);
  }
  const std::size_t got = static_cast<std::size_t>(count);
  // The first two bytes of the input: one may have come with an earlier read.
  std::string start = raw_;
  start.append(buffer, std::min<std::size_t>(got, 2));
  const auto mark = [&start](unsigned char first, unsigned char second) {
    return static_cast<unsigned char>(start[0]) == first && static_cast<unsigned char>(start[1]) == second;
  };
  const bool mayBeMark = !start.empty() && (static_cast<unsigned char>(start[0]) == 0xFF ||
                                            static_cast<unsigned char>(start[0]) == 0xFE);
  if (mayBeMark && start.size() < 2 && got != 0) {  // one byte so far: it decides nothing
    raw_.assign(buffer, got);
    return std::nullopt;
  }
  if (start.size() == 2 && (mark(0xFF, 0xFE) || mark(0xFE, 0xFF))) {
    encoding_ = mark(0xFF, 0xFE) ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
    raw_.append(buffer, got);
    raw_.erase(0, 2);
    decoded_ = kUtf8Mark;
    ended_ = got == 0;
    Decode(ended_);
    return std::nullopt;
  }
  encoding_ = Encoding::Utf8;
  if (raw_.empty()) return count;  // the usual case: nothing to copy
  // A byte held back from an earlier read goes first.
  decoded_ = raw_;
  decoded_.append(buffer, got);
  raw_.clear();
  return HandOut(buffer, size);
}

void EncodedInput::Decode(bool atEnd) {
  const bool little = encoding_ == Encoding::Utf16LittleEndian;
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(raw_[i]), second = static_cast<unsigned char>(raw_[i + 1]);
    return little ? (char32_t{second} << 8 | first) : (char32_t{first} << 8 | second);
  };
  std::size_t i = 0;
  const std::size_t size = raw_.size();
  while (i + 2 <= size) {
    const char32_t unit = unitAt(i);
    if (IsHighSurrogate(unit)) {
      if (i + 4 > size) {
        if (!atEnd) break;  // its partner may come with the next read
        AppendUtf8(kReplacement, decoded_);
        i += 2;
        continue;
      }
      const char32_t next = unitAt(i + 2);
      if (IsLowSurrogate(next)) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), decoded_);
        i += 4;
      } else {
        AppendUtf8(kReplacement, decoded_);
        i += 2;
      }
      continue;
    }
    AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, decoded_);
    i += 2;
  }
  raw_.erase(0, i);
  if (atEnd && !raw_.empty()) {  // an odd last byte
    AppendUtf8(kReplacement, decoded_);
    raw_.clear();
  }
}

}  // namespace velmor::cli
