// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the text table (core/texts.h) as one JSON object, name to text, on standard output:
// what a test driver outside the program reads the texts from, so that it writes none out.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/texts.h"

namespace {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;  // UTF-8 passes as it is
    }
  }
  return out + '"';
}

}  // namespace

int main() {
  std::string json = "{\n";
  for (std::size_t i = 0; i < velmor::texts::kAll.size(); ++i) {
    const velmor::texts::NamedText& row = velmor::texts::kAll[i];
    json += "  " + JsonString(row.name) + ": " + JsonString(row.text);
    json += i + 1 < velmor::texts::kAll.size() ? ",\n" : "\n";
  }
  json += "}\n";
  return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
