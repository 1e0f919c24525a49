// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// os::FindByte against a plain search: every range of a text longer than two 16-byte blocks,
// so that the byte sought sits at each place of a block, in the tail after the last whole
// block, twice, or nowhere; and the empty range.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "os/system.h"

namespace velmor {
namespace {

const char* PlainSearch(const char* begin, const char* end, char byte) {
  for (; begin != end; ++begin)
    if (*begin == byte) return begin;
  return nullptr;
}

TEST(FindByte, AgreesWithAPlainSearchOnEveryRange) {
  // TABs at a few places, a byte with the top bit set beside them (a signed comparison would
  // take it for a match of nothing or of everything).
  std::string text(40, 'a');
  for (std::size_t at : {0u, 15u, 16u, 17u, 31u, 33u, 39u}) text[at] = '\t';
  text[20] = '\xE4';
  const char* const data = text.data();
  for (char byte : {'\t', '\xE4', 'a', 'z'}) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      for (std::size_t to = from; to <= text.size(); ++to) {
        EXPECT_EQ(os::FindByte(data + from, data + to, byte), PlainSearch(data + from, data + to, byte))
            << "byte " << int(static_cast<unsigned char>(byte)) << " in [" << from << ", " << to << ")";
      }
    }
  }
}

TEST(FindByte, EmptyRangesHoldNothing) {
  EXPECT_EQ(os::FindByte(nullptr, nullptr, '\t'), nullptr);  // an empty string view's data
  const std::string_view empty;
  EXPECT_EQ(os::FindByte(empty.data(), empty.data() + empty.size(), '\0'), nullptr);
}

}  // namespace
}  // namespace velmor
