// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's title from the path of its executable: the name the boxes carry as caption
// and the desktop shows outside the window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmor {

// The system reports at most this many characters (UTF-16 code units) of the path.
inline constexpr std::size_t kMaxPathCharacters = 255;

// The path's first 255 code units; the part after the last of `separators`; cut at its first
// "."; every character after the first passed through the system's lower-case mapping
// `toLower`, the first keeping its case (a character outside the BMP counts as one).
// "/opt/VELMOR.EXE" gives "Velmor", "velmor.old.exe" gives "velmor".
std::u16string ApplicationTitleFromPath(std::u16string_view path, std::u16string_view separators,
                                        const std::function<std::u16string(std::u16string_view)>& toLower);

// The same rule for a path in UTF-8, with the title in UTF-8; the code units are counted in
// UTF-16, and a byte that is not UTF-8 stands as U+FFFD.
std::string ApplicationTitleFromPath(std::string_view path, std::u16string_view separators,
                                     const std::function<std::u16string(std::u16string_view)>& toLower);

// The running program's title: the rule applied to its file (os::ExecutablePath), or to
// `fallbackPath` when the system does not tell, with the system's own folder separators
// (os::FileNameOfPath). A platform supplies only its lower-case mapping.
std::string TitleOfRunningProgram(const std::function<std::u16string(std::u16string_view)>& toLower,
                                  std::string_view fallbackPath = {});

// UTF-8 to UTF-16 and back; a byte sequence that is not UTF-8, or a lone surrogate, becomes
// U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace velmor
