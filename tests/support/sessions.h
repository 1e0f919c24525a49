// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop sessions (tests/desktop/sessions.tsv, whose head describes its lines) for the
// players written in C++: the window logic on a fake platform, the Qt window in its own
// process and the Win32 driver. Every field comes back in UTF-8 with the decimal symbol and
// the program's texts put in, so that a player compares what it reads with it as it stands.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"

namespace velmor::test {

struct SessionStep {
  std::string kind;                 // type, solve, screen, hint, error, tree, new, end
  std::vector<std::string> fields;  // hint and error: the box's text and how it is closed
  std::vector<std::string> behind;  // hint and error: the captions pressed past the box
  int line = 0;                     // in the table, for a player's messages
};

struct Session {
  std::string name;
  std::vector<SessionStep> steps;
};

// A field of a type step that leaves the field as it is.
inline constexpr std::string_view kFieldKept = "~";

// `field` with {.} as `decimalSymbol`, {other} as the other one of "." and ",", then every
// {name} as the program's text of that name in texts::kAll and {name|argument} as that text
// with the argument in place of its "%s", innermost first (an argument may itself be a
// named text). A name the program does not have fails.
inline std::string ExpandSessionText(std::string_view field, char decimalSymbol) {
  std::string text(field);
  const std::string other = decimalSymbol == ',' ? "." : ",";
  for (std::size_t at; (at = text.find("{.}")) != std::string::npos;) text.replace(at, 3, 1, decimalSymbol);
  for (std::size_t at; (at = text.find("{other}")) != std::string::npos;) text.replace(at, 7, other);
  for (std::size_t close; (close = text.find('}')) != std::string::npos;) {
    const std::size_t open = text.rfind('{', close);
    if (open == std::string::npos) throw std::runtime_error("a '}' without its '{' in \"" + std::string(field) + "\"");
    const std::string inner = text.substr(open + 1, close - open - 1);
    const std::size_t bar = inner.find('|');
    const std::string name = inner.substr(0, bar);
    const auto named = std::find_if(texts::kAll.begin(), texts::kAll.end(),
                                    [&](const texts::NamedText& row) { return row.name == name; });
    if (named == texts::kAll.end()) throw std::runtime_error("no text " + name + " in core/texts.h");
    std::string value(named->text);
    if (bar != std::string::npos) {
      const std::size_t at = value.find("%s");
      if (at == std::string::npos) throw std::runtime_error("the text " + name + " takes no argument");
      value.replace(at, 2, inner.substr(bar + 1));
    }
    text.replace(open, close - open + 1, value);
  }
  return text;
}

// The fields of a line, separated by single tabs; an empty field stays.
inline std::vector<std::string> SplitSessionFields(std::string_view line, char separator = '\t') {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(separator, start);
    parts.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The sessions of `table` (the file's content) for a locale whose decimal symbol is
// `decimalSymbol`. A step the table does not describe, a wrong count of fields or a step
// before the first session fails, naming its line.
inline std::vector<Session> ParseSessions(std::string_view table, char decimalSymbol) {
  struct Shape {
    std::string_view kind;
    std::size_t fields;
  };
  static constexpr Shape kShapes[] = {{"type", 3}, {"solve", 4}, {"screen", 7}, {"hint", 3},
                                      {"error", 3}, {"tree", 0},  {"new", 0},    {"end", 0}};
  std::vector<Session> sessions;
  int number = 0;
  for (std::size_t start = 0; start < table.size();) {
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> parts = SplitSessionFields(line);
    const std::string kind = parts.front();
    parts.erase(parts.begin());
    const std::string where = "sessions.tsv:" + std::to_string(number) + ": ";
    try {
      if (kind == "session") {
        if (parts.size() != 1) throw std::runtime_error("a session has one name");
        sessions.push_back({ExpandSessionText(parts[0], decimalSymbol), {}});
        continue;
      }
      const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const Shape& s) { return s.kind == kind; });
      if (shape == std::end(kShapes) || parts.size() != shape->fields)
        throw std::runtime_error("no step '" + kind + "' with " + std::to_string(parts.size()) + " fields");
      if (sessions.empty()) throw std::runtime_error("a step before the first session");
      SessionStep step{kind, {}, {}, number};
      if (kind == "hint" || kind == "error") {
        if (!parts[2].empty())
          for (const std::string& caption : SplitSessionFields(parts[2], ','))
            step.behind.push_back(ExpandSessionText(caption, decimalSymbol));
        parts.pop_back();
      }
      for (const std::string& part : parts)
        step.fields.push_back(kind == "type" && part == kFieldKept ? part : ExpandSessionText(part, decimalSymbol));
      sessions.back().steps.push_back(std::move(step));
    } catch (const std::runtime_error& failure) {
      throw std::runtime_error(where + failure.what());
    }
  }
  if (sessions.empty()) throw std::runtime_error("sessions.tsv holds no session");
  return sessions;
}

}  // namespace velmor::test
