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

}  // namespace velmor
