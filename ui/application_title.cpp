// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application_title.h"

#include <algorithm>

#include "os/system.h"

namespace velmor {
namespace {

// Turns an executable's path into a display title and supplies the UTF-8 and UTF-16 conversions
// this needs. The UTF-16 form of the rule does the work: it cuts the path, takes the file name up
// to its first dot and lowers everything after the first character. The UTF-8 form converts, calls
// it and converts back. For the running program the path is cut before the system picks out the
// file name, so the length limit counts from the start of the whole path.
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::u16string ApplicationTitleFromPath(std::u16string_view path, std::u16string_view separators,
                                        const std::function<std::u16string(std::u16string_view)>& toLower) {
  path = path.substr(0, kMaxPathCharacters);
  const std::size_t separator = path.find_last_of(separators);
  // When the path ends in a separator, the start equals the path's size, which substr accepts and
  // answers with an empty name.
  std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.find(u'.');
  if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  // Guards the read of name[0] below. A name that starts with a dot, such as ".profile", also ends
  // here and gives an empty title.
  if (name.empty()) return {};
  // The first character keeps its case; a character outside the BMP counts as one.
  const std::size_t firstLength = IsHighSurrogate(name[0]) && name.size() > 1 ? 2 : 1;
  return std::u16string(name.substr(0, firstLength)) + toLower(name.substr(firstLength));
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // One unit per byte is enough: a four-byte sequence gives two units, a shorter one gives one,
  // and so does each rejected byte.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, code = lead & 0x07, least = 0x10000;
    }
    // A length of 0 marks a byte that cannot start a sequence. A sequence cut off by the end of
    // the text fails here too, which keeps the loop below from reading past the end.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
    if (valid && (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
    if (!valid) {
      out += u'\uFFFD';
      // Only one byte is skipped, so the bytes after it are tried as new starts: E2 82 41 gives
      // U+FFFD twice and then "A".
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // step of i keeps the second half from being read again as a lone surrogate.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string ApplicationTitleFromPath(std::string_view path, std::u16string_view separators,
                                     const std::function<std::u16string(std::u16string_view)>& toLower) {
  // The converted path is a temporary that lives until the end of this full expression, so the
  // view of it stays valid throughout the inner call.
  return Utf8FromUtf16(ApplicationTitleFromPath(std::u16string_view(Utf16FromUtf8(path)), separators, toLower));
}

std::string TitleOfRunningProgram(const std::function<std::u16string(std::u16string_view)>& toLower,
                                  std::string_view fallbackPath) {
  std::string path = os::ExecutablePath();
  if (path.empty()) path = fallbackPath;
  // The system's cut first, then its separators; the name is then the whole path.
  std::u16string units = Utf16FromUtf8(path);
  // The cut may split a surrogate pair. The half left over becomes U+FFFD, still one unit, so the
  // same cut inside the title rule removes nothing more.
  units.resize(std::min(units.size(), kMaxPathCharacters));
  const std::string cut = Utf8FromUtf16(units);
  return ApplicationTitleFromPath(os::FileNameOfPath(cut), u"", toLower);
}

}  // namespace velmor
