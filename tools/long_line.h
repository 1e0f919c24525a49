// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A line too long to hold, taken piece by piece and given back as a line that each
// subcommand answers exactly as it would answer the whole line.
//
// The line is split into fields at TAB when the subcommand reads fields (solve); otherwise
// it is one field (read: one number text; format: any long line is refused). A field of up to
// kHeldFieldBytes is kept as it stands. A longer one has more than 4061 characters (a
// character takes at most four bytes), so its echo can only be the one message for texts that
// are too long, and what decides its answer fits a LongNumberText. Of more than three fields
// only the fact is kept: a solve line needs exactly three. A final CR is left out, as at the
// end of every line.
//
// Example (solve): "1", TAB, 10^9 blanks, "-3", TAB, "2"  ->  "1\t -3\t2"
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/str_to_float.h"

namespace velmor::cli {

struct LongLineRule {
  bool tabSeparatesFields = false;
  char separator = '.';  // the decimal symbol the fields are read with
};

class LongLine {
 public:
  static constexpr std::size_t kHeldFieldBytes = 4 * LongNumberText::kFailingLength;
  static constexpr std::size_t kFieldsKept = 4;

  explicit LongLine(const LongLineRule& rule = {});

  // The next piece of the line, without its "\n".
  void Append(std::string_view piece);
  // The line to answer in place of the pieces appended; starts the next line.
  std::string Finish();
  // Forgets the pieces appended (an unfinished line when a read fails).
  void Reset();

 private:
  struct Field {
    std::string held;
    std::optional<LongNumberText> shortened;
  };
  void AppendToField(std::string_view bytes);

  LongLineRule rule_;
  std::vector<Field> fields_;
  std::size_t fieldCount_ = 1;
  bool carriageReturnPending_ = false;
};

}  // namespace velmor::cli
