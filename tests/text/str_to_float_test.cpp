// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "support/extended_literals.h"
#include "text/number_settings.h"
#include "text/str_to_float.h"
#if defined(__x86_64__)
#include "support/x87.h"
#endif

namespace velmor {
namespace {

using testing::Dec;
using testing::Exact;
using testing::Nearest;
using testing::Rational;

// One operation done exactly and rounded once, as the processor does it.
ExtendedBits Divided(ExtendedBits a, ExtendedBits b) { return Nearest(Exact(Extended(a)) / Exact(Extended(b))).bits(); }
ExtendedBits Multiplied(ExtendedBits a, ExtendedBits b) { return Nearest(Exact(Extended(a)) * Exact(Extended(b))).bits(); }
ExtendedBits Added(ExtendedBits a, ExtendedBits b) { return Nearest(Exact(Extended(a)) + Exact(Extended(b))).bits(); }
ExtendedBits PowerOfTen(int k) { return Nearest(testing::Pow10(k)).bits(); }
ExtendedBits Integer(const char* digits) { return Nearest(Dec(digits)).bits(); }

class StrToFloatTest : public ::testing::Test {
 protected:
  // The message of the failure, or "" when the text reads.
  static std::string FailureOf(const std::string& text, char separator = ',') {
    try {
      StrToFloat(text, separator);
    } catch (const EConvertError& failure) {
      return failure.Message();
    }
    return "";
  }
};

TEST_F(StrToFloatTest, ValidTexts) {
  const struct {
    const char* text;
    Rational value;
  } cases[] = {
      {"5", 5},
      {"  5 ", 5},
      {"+5", 5},
      {"-5", -5},
      {",5", Dec("0.5")},
      {"5,", 5},
      {",", 0},
      {"1,5", Dec("1.5")},
      {"1E", 1},
      {"1e+", 1},
      {"1e-", 1},
      {"2,5E+3", 2500},
      {"1e-3", Exact(Nearest(Dec("0.001")))},  // one rounding: the nearest Extended
      {",E5", 0},
      {"1E-4999", 0},
      {"1234567890123456789", Dec("1234567890123456789")},
      {"9999999999999999999", Dec("9999999999999999999")},
      {"0,000000000000000000000000000000000000000001E42", 1},
      {"12345678901234567890", Dec("12345678901234567890")},  // 2^64 > M: still exact here
      {"0001", 1},
      {"1e0000000", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Exact(StrToFloat(c.text, ',')), c.value) << c.text;
  const Rational ratio = Exact(StrToFloat("1,1E4932", ',')) / Dec("1e4932");
  EXPECT_LT(abs(ratio - Dec("1.1")), Dec("1e-15"));
}

TEST_F(StrToFloatTest, MinusBeforeZeroGivesNegativeZero) {
  for (const char* text : {"-,", "-0", "-0,000", "-0E99"}) {
    EXPECT_EQ(StrToFloat(text, ','), Negate(Extended())) << text;
  }
  EXPECT_EQ(StrToFloat(",", ','), Extended());
}

TEST_F(StrToFloatTest, InvalidTextsEchoTheTextUnchanged) {
  for (const char* text : {"", " ", "- 5", "5-", "1.5", "1 000", "1.000,5", "\t5", "5\t", "E5",
                           "-", "+", "1E5000", "1E4999", "1,2E4932", "1,,5", ",,", "1e5e5", "1E+-5",
                           "abc", "Fehler", "0x10", "1_000", "١", "５", "1 E5", "1E 5"}) {
    EXPECT_EQ(FailureOf(text), "'" + std::string(text) + "' ist kein gültiger Fließkommawert") << text;
  }
}

TEST_F(StrToFloatTest, NulBytesAndInvalidUtf8AreRefusedAndShownSafely) {
  const std::string withNul("1\0" "5", 3);
  EXPECT_EQ(FailureOf(withNul), "'" + withNul + "' ist kein gültiger Fließkommawert");
  // A stray byte is shown as U+FFFD, so the message stays valid UTF-8.
  EXPECT_EQ(FailureOf("1\xff"), "'1\xEF\xBF\xBD' ist kein gültiger Fließkommawert");
}

TEST_F(StrToFloatTest, SeparatorIsTheOneGiven) {
  EXPECT_EQ(Exact(StrToFloat("1.5", '.')), Dec("1.5"));
  EXPECT_NE(FailureOf("1,5", '.'), "");
  EXPECT_EQ(Exact(StrToFloat("1;5", ';')), Dec("1.5"));
  EXPECT_NE(FailureOf("1,5", ';'), "");
}

TEST_F(StrToFloatTest, ManyDigitsRoundAtEveryStep) {
  // 20 nines: the first 19 are exact, then M * 10 and M + 9 round once each.
  const ExtendedBits step = Multiplied(Integer("9999999999999999999"), Integer("10"));
  EXPECT_EQ(StrToFloatBits("99999999999999999999", ','), Added(step, Integer("9")));
  // Digits far beyond the precision still count, and the scale divides afterwards.
  EXPECT_EQ(Exact(StrToFloat("1" + std::string(27, '0') + "E-27", ',')), 1);
  // More than about 4932 digits overflow the accumulation even when scaled back.
  EXPECT_NE(FailureOf(std::string(4940, '9') + "E-4000"), "");
  EXPECT_NE(FailureOf("," + std::string(4940, '9')), "");
  // At n <= -5120 the result is zero whatever the digits.
  EXPECT_EQ(StrToFloat("," + std::string(5119, '0') + "1E0", ','), Extended());
  EXPECT_EQ(StrToFloat("0," + std::string(5119, '0') + "9", ','), Extended());
}

// Once the accumulated mantissa overflows, the failure is certain: the digits after it are
// only checked, not computed (bench/str_to_float_bench.cpp holds the cost of 4 million 1s
// against 4 million 0s). The overflow is found where it happens: 4934 ones overflow
// (1.1 * 10^4933), 4933 do not.
TEST_F(StrToFloatTest, DigitsAfterACertainOverflowAreOnlyChecked) {
  EXPECT_EQ(FailureOf(std::string(4000000, '1')), "Format-Ergebnis länger als 4096 Zeichen");
  EXPECT_EQ(FailureOf(std::string(4000, '1') + std::string(4000, '2')), "Format-Ergebnis länger als 4096 Zeichen");
  EXPECT_EQ(StrToFloat(std::string(4000000, '0'), ','), Extended());
  EXPECT_NE(FailureOf(std::string(4934, '1')), "");
  EXPECT_EQ(FailureOf(std::string(4933, '1')), "");
  // Past the overflow the syntax still decides: a stray letter there fails too.
  EXPECT_NE(FailureOf(std::string(4934, '1') + "x"), "");
}

TEST_F(StrToFloatTest, ScalesByThreeFactorsInTurn) {
  // 10^-4999: 1 / 10^7 / 10^(32*12) / 10^4608, each rounded; the result is subnormal.
  const ExtendedBits expected = Divided(Divided(Divided(Integer("1"), PowerOfTen(7)), PowerOfTen(384)), PowerOfTen(4608));
  EXPECT_EQ(StrToFloatBits("1E-4999", ','), expected);
  EXPECT_EQ(StrToFloatBits("3E4000", ','),
            Multiplied(Multiplied(Multiplied(Integer("3"), PowerOfTen(0)), PowerOfTen(416)), PowerOfTen(3584)));
  EXPECT_EQ(StrToFloatBits("7E-37", ','), Divided(Divided(Integer("7"), PowerOfTen(5)), PowerOfTen(32)));
}

// The reporting form is the same conversion: the same value, or false exactly where the
// raising form raises, and then ConvertErrorMessage is the message it raises, which is
// ComposeMessage's for the one pattern.
// The reporting form, and the form that stores straight into a Real6, agree with the raising one.
TEST_F(StrToFloatTest, ReportingFormAgreesWithTheRaisingForm) {
  std::mt19937_64 random(17);
  const std::string alphabet = "0123456789,.+-eE x\t\xff\xc3\xb6";
  std::vector<std::string> texts = {"", " ", "5", "-,", "1E4999", "1,1E4932", "abc", "1\xff", "1E39", "-1,7014118346039186E38",
                                    "-0", "1099511627777", "-1099511627777", "18446744073709551615", "1E-40",
                                    std::string(4061, 'x'), std::string(4062, 'x'),
                                    std::string(4061, '1') + "x", std::string(4060, '1') + "\xc3\xb6x",
                                    std::string(1400, ' ') + "\xe2\x82\xac" + std::string(2000, '\x80')};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t length = random() % 12;
    for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::string raised = FailureOf(text);
    ExtendedBits value{0x1234, 0x5678};
    const bool read = TryStrToFloatBits(text, ',', value);
    ASSERT_EQ(read, raised.empty()) << text;
    // Reading straight into a store: the same six bytes as storing the value read, the same
    // EOverflow where that fails, and the store left alone on a failure.
    const Real6 before{{1, 2, 3, 4, 5, 6}};
    Real6 direct = before, stepwise = before;
    bool directOverflow = false, stepwiseOverflow = false;
    bool directRead = false;
    try {
      directRead = TryStrToReal6(text, ',', direct);
    } catch (const EOverflow&) {
      directOverflow = true;
    }
    if (read) {
      try {
        ExtendedToReal6(value, stepwise);
      } catch (const EOverflow&) {
        stepwiseOverflow = true;
      }
    }
    EXPECT_EQ(directRead || directOverflow, read) << text;
    EXPECT_EQ(directOverflow, stepwiseOverflow) << text;
    EXPECT_EQ(direct, stepwise) << text;
    if (read) {
      EXPECT_EQ(value, StrToFloatBits(text, ',')) << text;
      continue;
    }
    EXPECT_EQ(value, (ExtendedBits{0x1234, 0x5678})) << "a failure leaves the value alone: " << text;
    EXPECT_EQ(ConvertErrorMessage(text), raised) << text;
    std::string composed;
    try {
      composed = ComposeMessage(messages::kInvalidFloat, text);
    } catch (const EConvertError& failure) {
      composed = failure.Message();
    }
    EXPECT_EQ(raised, composed) << text;
    std::string appended = "kept|";
    AppendConvertErrorMessage(text, appended);
    EXPECT_EQ(appended, "kept|" + raised);
  }
}

// A long text reads as its short equivalent: the same value, or a failure with the same
// message. The texts are built from the runs that make long texts: blanks, leading zeros,
// digits up to and past the overflow of the accumulation, fraction digits up to and past
// the point where the value must be zero, exponents, and a stray character anywhere.
TEST_F(StrToFloatTest, LongTextReadsAsItsShortEquivalent) {
  std::mt19937_64 random(23);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto digits = [&](std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('0' + pick(10)));
    return text;
  };
  const auto around = [&](std::size_t n) { return n - 3 + pick(7); };  // n - 3 .. n + 3
  constexpr std::size_t kFraction = LongNumberText::kFractionDigitsKept;
  int read = 0, failed = 0;  // both outcomes must be well covered
  for (int i = 0; i < 600; ++i) {
    std::string text(pick(3) ? pick(20000) : 0, ' ');
    if (pick(2)) text.push_back("+-"[pick(2)]);
    text.append(pick(2) ? pick(20000) : 0, '0');
    if (pick(2)) text.append("1" + digits(pick(4) ? pick(40) : around(4933)));
    if (pick(4)) {
      text.push_back(',');
      text.append(pick(2) ? (pick(2) ? around(kFraction) : pick(20000)) : 0, '0');
      text.append(digits(pick(3) ? pick(30) : around(4930)));
    }
    if (pick(2)) {
      text.push_back("eE"[pick(2)]);
      if (pick(2)) text.push_back("+-"[pick(2)]);
      text.append(pick(2) ? pick(10) : 0, '0');
      text.append(std::to_string(pick(3) ? pick(5000) : pick(60000)));
    }
    text.append(pick(2) ? pick(20000) : 0, ' ');
    if (pick(8) == 0) text.insert(pick(text.size() + 1), 1, "x,\t.-E0 "[pick(9)]);

    LongNumberText compact(',');
    for (std::size_t start = 0; start < text.size();) {  // in pieces of random length
      const std::size_t length = 1 + pick(5000);
      compact.Append(std::string_view(text).substr(start, length));
      start += length;
    }
    const std::string equivalent = compact.Equivalent();
    ASSERT_LT(equivalent.size(), 16000u);
    ASSERT_NE(equivalent, "0");
    ExtendedBits whole{}, shortened{};
    const bool wholeRead = TryStrToFloatBits(text, ',', whole);
    ASSERT_EQ(TryStrToFloatBits(equivalent, ',', shortened), wholeRead) << text.size() << ": " << equivalent.substr(0, 80);
    if (wholeRead) {
      ++read;
      EXPECT_EQ(shortened, whole) << equivalent.substr(0, 80);
    } else if (text.size() > 4061) {
      ++failed;
      EXPECT_EQ(ConvertErrorMessage(equivalent), ConvertErrorMessage(text));
    }
  }
  EXPECT_GT(read, 150);
  EXPECT_GT(failed, 150);
}

TEST_F(StrToFloatTest, LongTextExamples) {
  const auto equivalent = [](const std::string& text) {
    LongNumberText compact(',');
    compact.Append(text);
    return compact.Equivalent();
  };
  const std::string blanks(100000, ' '), zeros(100000, '0');
  EXPECT_EQ(equivalent(blanks + "5" + blanks), " 5");
  EXPECT_EQ(equivalent("-" + zeros + ",5E3"), " -0,5E3");
  EXPECT_EQ(equivalent("," + zeros + "7"), " 0," + std::string(10201, '0') + "7");
  EXPECT_EQ(equivalent(std::string(100000, '1')), std::string(4062, 'x'));
  EXPECT_EQ(equivalent(blanks), std::string(4062, 'x'));       // no mantissa
  EXPECT_EQ(equivalent(zeros + "E5000"), std::string(4062, 'x'));  // exponent of 5000
  EXPECT_EQ(equivalent(zeros + "E0004999"), " 0E4999");
}

#if defined(__x86_64__)
// Whatever the x87 is set to, the digits are those read under the standing control word, and
// the conversion leaves its control word and flags alone: it does not use the unit at all.
TEST_F(StrToFloatTest, HardwareFloatingPointStateNeitherMattersNorChanges) {
  const std::uint16_t original = x87::ControlWord();
  const std::uint16_t settings[] = {
      x87::kStandingControlWord,
      0x0E7F,  // 53-bit precision, rounding toward zero, all masked
      0x067F,  // 24-bit precision, rounding down
      0x0372,  // overflow, division by zero and invalid unmasked
  };
  const char* const texts[] = {"1234567890123456789", "1E4999", "x", "1,1E4932", "1E-4999", "0,1"};
  std::vector<ExtendedBits> standing;  // the value each text reads to; {} where it fails
  x87::SetControlWord(x87::kStandingControlWord);
  for (const char* text : texts) {
    ExtendedBits value{};
    TryStrToFloatBits(text, ',', value);
    standing.push_back(value);
  }
  x87::SetControlWord(original);
  for (std::uint16_t cw : settings) {
    for (std::size_t t = 0; t < std::size(texts); ++t) {
      const char* const text = texts[t];
      x87::SetControlWord(x87::kStandingControlWord);
      const ExtendedBits pending = x87::Multiply({~std::uint64_t{0}, 0x7FFE}, {~std::uint64_t{0}, 0x7FFE}).bits;
      (void)pending;  // overflow and inexact now pending
      x87::SetControlWord(cw);
      const std::uint16_t flagsBefore = x87::StatusWord() & 0x3F;
      ExtendedBits value{};
      bool failed = false;
      try {
        value = StrToFloatBits(text, ',');
      } catch (const EConvertError&) {
        failed = true;
      }
      const std::uint16_t after = x87::ControlWord();
      const std::uint16_t flagsAfter = x87::StatusWord() & 0x3F;
      x87::ClearExceptions();
      x87::SetControlWord(original);
      EXPECT_EQ(after, cw) << text;
      EXPECT_EQ(flagsAfter, flagsBefore) << text;
      EXPECT_EQ(failed, std::string_view(text) == "x" || std::string_view(text) == "1E4999") << text;
      EXPECT_EQ(value, standing[t]) << text << " under " << std::hex << cw;
    }
  }
}
#endif

}  // namespace
}  // namespace velmor
