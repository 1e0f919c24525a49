// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions between the program's UTF-8 and the system's UTF-16, against the system:
// every character whole both ways, and what is not a character becomes U+FFFD, one for one,
// so that the native window counts what was typed as Linux does.
#include <gtest/gtest.h>

#include <string>

#include "os/windows/wide_text.h"

namespace velmor {
namespace {

TEST(WideText, EveryCharacterCrossesWholeBothWays) {
  struct Case {
    std::string utf8;
    std::wstring utf16;
  };
  const Case cases[] = {
      {"", L""},
      {"a", L"a"},
      {"Lösung", L"L\u00f6sung"},
      {"x\xc2\xb2", L"x\u00b2"},                                // two bytes
      {"\xe2\x82\xac", L"\u20ac"},                              // three bytes
      {"\xf0\x9f\x98\x80", std::wstring{wchar_t(0xd83d), wchar_t(0xde00)}},  // a surrogate pair
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},       // a NUL inside is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::Wide(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(os::Utf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(os::Utf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.utf8;
  }
  // Long texts are not cut: the 4096 characters of the longest message and more.
  std::string umlauts;
  for (int i = 0; i < 40000; ++i) umlauts += "\xc3\xa4";
  EXPECT_EQ(os::Wide(umlauts), std::wstring(40000, L'\u00e4'));
  EXPECT_EQ(os::Utf8(std::wstring(40000, L'\u00e4')), umlauts);
}

TEST(WideText, WhatIsNoCharacterBecomesOneReplacementCharacter) {
  const std::string replacement = "\xef\xbf\xbd";
  // A lone surrogate typed or pasted into a field: one character, as on Linux.
  EXPECT_EQ(os::Utf8(std::wstring{L'a', wchar_t(0xd800), L'b'}), "a" + replacement + "b");
  EXPECT_EQ(os::Utf8(std::wstring{wchar_t(0xdc00)}), replacement);
  EXPECT_EQ(os::Utf8(std::wstring{wchar_t(0xde00), wchar_t(0xd83d)}), replacement + replacement);  // reversed pair
  // A byte that starts no sequence, and a sequence cut short.
  EXPECT_EQ(os::Wide("a\xff" "b"), L"a\ufffdb");
  EXPECT_EQ(os::Wide("\xc3"), L"\ufffd");
}

}  // namespace
}  // namespace velmor
