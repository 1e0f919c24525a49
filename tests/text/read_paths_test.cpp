// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick way of reading a short number against the general way: every text the quick way
// takes must give the general way's value, bit for bit. The texts seek its edges: the
// longest text it takes and one character more, the largest integers and the most places,
// signs and separators in every position, and separators that are also signs, digits,
// exponent letters or blanks.
#include "text/read_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velmor {
namespace {

// Whether the quick way took `text`; when it did, its value must be the general one's.
bool ExpectSameValue(const std::string& text, char separator) {
  ExtendedBits quick{123, 0x4321}, general{};
  const bool taken = read_paths::ReadPlainNumber(text, separator, quick);
  if (!taken) {
    EXPECT_EQ(quick, (ExtendedBits{123, 0x4321})) << "'" << text << "': refused but written";
    return false;
  }
  EXPECT_TRUE(read_paths::ReadAnyNumber(text, separator, general)) << "'" << text << "' sep " << separator;
  EXPECT_EQ(quick, general) << "'" << text << "' sep " << separator;
  return true;
}

constexpr char kSeparators[] = {',', '.', '-', '+', 'E', 'e', '0', '7', ' '};

TEST(ReadPlainNumber, GivesTheGeneralValueAtItsEdges) {
  const std::vector<std::string> texts = {
      "0", "-0", "+0", "5", "-5", "+5", "1,5", "-1,5", ",5", "-,5", "5,", "-5,", ",", "-,", "", "-", "+",
      "9999999999999999999", "-9999999999999999999", "18446744073709551615", "99999999999999999999",
      "1844674407370955161,5", ",9999999999999999999", ",0000000000000000001", "0000000000000000000,5",
      "1,000000000000000000", "123456789,0123456789", "1,2,3", ",,5", "5,,", "1.5", "1,5.", "1E5", "1e5",
      "1,5E3", " 5", "5 ", "- 5", "5-", "+-5", "--5", "-+5", "0x10", "1_0", "\t5", "1\n", "١",
      "3,14159265358979323", "0,0001", "-0,00005", "2147483647,9999", "1099511627777",
      "9999999999", "-9999999999", "+999999999", ",999999999", "-,99999999", "9999999999,", "0,00000001",
      "99999999999", "-99999999,9", "1,000000000"};
  for (char separator : kSeparators)
    for (const std::string& text : texts) ExpectSameValue(text, separator);
}

TEST(ReadPlainNumber, GivesTheGeneralValueOnRandomTexts) {
  std::mt19937_64 random(2801);
  const std::string alphabet = "0123456789000999,,..--++ Ee";
  for (char separator : kSeparators) {
    for (int i = 0; i < 40000; ++i) {
      std::string text(random() % 23, ' ');
      for (char& ch : text) ch = alphabet[random() % alphabet.size()];
      ExpectSameValue(text, separator);
    }
  }
}

TEST(ReadPlainNumber, TakesTheCommonShortNumbersAndNothingElse) {
  for (const char* common : {"1", "-3", "2,5", "-272,91", ",5", "7,", "+12", "-123456,78", "4294967296"})
    EXPECT_TRUE(ExpectSameValue(common, ',')) << common;
  for (const char* other : {"", "-", ",", " 1", "1 ", "1E2", "1,2,3", "12345678901", "-123456,789", "1.5", "abc"})
    EXPECT_FALSE(ExpectSameValue(other, ',')) << other;
  EXPECT_FALSE(ExpectSameValue("1 5", ' '));  // a blank separator: always the general way
}

}  // namespace
}  // namespace velmor
