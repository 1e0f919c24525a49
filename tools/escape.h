// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Echoed texts in velmor-cli's output, written so that they can break neither a line nor a
// field, and can be read back unambiguously.
//
//   backslash -> \\        TAB -> \t        CR -> \r        LF -> \n
//   every other control character (0x00-0x1F, 0x7F) -> \xHH, two lowercase hex digits
//   the C1 controls U+0080-U+009F, the line separator U+2028 and the paragraph separator
//   U+2029 (each a line end to some readers) -> \uHHHH, four lowercase hex digits
//
// Every other byte is copied as it stands, so UTF-8 (and the U+FFFD a message carries in
// place of invalid bytes) stays as it is. Examples:
//   "'1<TAB>2' ist kein ..."   -> "'1\t2' ist kein ..."
//   "'C:\temp'"                -> "'C:\\temp'"
//   "'<ESC>[31m'"              -> "'\x1b[31m'"
//   "'1<U+0085>'"              -> "'1\u0085'"
#pragma once

#include <string>
#include <string_view>

namespace velmor::cli {

void AppendEscaped(std::string_view text, std::string& out);

}  // namespace velmor::cli
