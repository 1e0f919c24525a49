// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The German message texts of the failures, as stored; the error box adds the full stop.
#pragma once

#include <string_view>

namespace velmor::messages {

// "%s" stands for the text that could not be read; see ComposeMessage.
inline constexpr std::string_view kInvalidFloat = "'%s' ist kein gültiger Fließkommawert";
inline constexpr std::string_view kFormatTooLong = "Format-Ergebnis länger als 4096 Zeichen";
inline constexpr std::string_view kResourceNotFound = "Ressource %s nicht gefunden";

inline constexpr std::string_view kOutOfMemory = "Speicher reicht nicht aus";
inline constexpr std::string_view kInvalidPointer = "Ungültige Zeigeroperation";
inline constexpr std::string_view kDivByZero = "Division durch Null";
inline constexpr std::string_view kRangeError = "Bereichsüberschreitung";
inline constexpr std::string_view kIntOverflow = "Integer-Überlauf";
inline constexpr std::string_view kInvalidOp = "Fehler bei Fließkommaoperation";
inline constexpr std::string_view kZeroDivide = "Fließkommadivision durch Null";
inline constexpr std::string_view kOverflow = "Überlauf bei Fließkommaoperation";
inline constexpr std::string_view kUnderflow = "Unterlauf bei Fließkommaoperation";
inline constexpr std::string_view kInvalidCast = "Ungültige Typumwandlung";
inline constexpr std::string_view kStackOverflow = "Stack-Überlauf";
inline constexpr std::string_view kPrivilege = "Priviligierte Instruktion";
inline constexpr std::string_view kControlC = "Strg-C gedrückt";

// A composed message may hold at most this many characters.
inline constexpr std::size_t kMaxComposedCharacters = 4096;

}  // namespace velmor::messages
