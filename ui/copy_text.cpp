// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/copy_text.h"

namespace velmor {
namespace {

constexpr std::string_view kRule = "---------------------------\r\n";

// `text` with every line break (LF, CR LF or a lone CR) written as CR LF.
void AppendLines(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  out += "\r\n";
}

}  // namespace

std::string BoxCopyText(std::string_view caption, std::string_view text,
                        std::initializer_list<std::string_view> buttons) {
  std::string out(kRule);
  AppendLines(out, caption);
  out += kRule;
  AppendLines(out, text);
  out += kRule;
  for (std::string_view button : buttons) {
    out += button;
    out += "   ";
  }
  out += "\r\n";
  out += kRule;
  return out;
}

std::string ResultsCopyText(std::initializer_list<CaptionedResult> results) {
  std::string out;
  for (const CaptionedResult& result : results) {
    if (result.value.empty()) continue;
    out += result.caption;
    out += ' ';
    out += result.value;
    out += "\r\n";
  }
  return out;
}

}  // namespace velmor
