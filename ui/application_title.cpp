// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application_title.h"

namespace velmor {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::u16string ApplicationTitleFromPath(std::u16string_view path, std::u16string_view separators,
                                        const std::function<std::u16string(std::u16string_view)>& toLower) {
  path = path.substr(0, kMaxPathCharacters);
  const std::size_t separator = path.find_last_of(separators);
  std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.find(u'.');
  if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  if (name.empty()) return {};
  // The first character keeps its case; a character outside the BMP counts as one.
  const std::size_t firstLength = IsHighSurrogate(name[0]) && name.size() > 1 ? 2 : 1;
  return std::u16string(name.substr(0, firstLength)) + toLower(name.substr(firstLength));
}

}  // namespace velmor
