// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/long_line.h"

namespace velmor::cli {

// Takes an overlong line in pieces and gives back a short one. Append splits at TAB when the rule
// asks for it, and AppendToField adds to the newest field, so pieces must come in line order. A
// field starts as plain bytes and moves into a LongNumberText once it outgrows them. Finish joins
// the fields and resets the object for the next line.
LongLine::LongLine(const LongLineRule& rule) : rule_(rule) { Reset(); }

void LongLine::Reset() {
  fields_.clear();
  fields_.emplace_back();
  fieldCount_ = 1;
  carriageReturnPending_ = false;
}

void LongLine::Append(std::string_view piece) {
  if (piece.empty()) return;
  // A CR at the end of a piece may be the line's last byte: it waits for what follows.
  if (carriageReturnPending_) AppendToField("\r");
  carriageReturnPending_ = piece.back() == '\r';
  if (carriageReturnPending_) piece.remove_suffix(1);
  if (!rule_.tabSeparatesFields) return AppendToField(piece);
  for (;;) {
    const std::size_t tab = piece.find('\t');
    AppendToField(piece.substr(0, tab));
    if (tab == std::string_view::npos) return;
    // From the fifth field on the count alone grows and AppendToField drops the bytes: five fields
    // come back as four, still not three.
    if (++fieldCount_ <= kFieldsKept) fields_.emplace_back();
    piece.remove_prefix(tab + 1);
  }
}

void LongLine::AppendToField(std::string_view bytes) {
  if (fieldCount_ > kFieldsKept || bytes.empty()) return;
  Field& field = fields_.back();
  if (field.shortened) {
    field.shortened->Append(bytes);
  } else if (field.held.size() + bytes.size() <= kHeldFieldBytes) {
    field.held.append(bytes);
  } else {
    field.shortened.emplace(rule_.separator);
    field.shortened->Append(field.held);
    field.shortened->Append(bytes);
    // Swapping with a temporary releases the buffer, which clear() need not do.
    std::string().swap(field.held);
  }
}

std::string LongLine::Finish() {
  std::string line;
  for (const Field& field : fields_) {
    if (&field != &fields_.front()) line.push_back('\t');
    line.append(field.shortened ? field.shortened->Equivalent() : field.held);
  }
  Reset();
  return line;
}

}  // namespace velmor::cli
