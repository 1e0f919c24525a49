#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/exceptions.h"
#include "core/fpu.h"
#include "support/extended_literals.h"
#include "text/number_settings.h"
#include "text/str_to_float.h"

namespace velmor {
namespace {

using testing::Pow2;

class StrToFloatTest : public ::testing::Test {
 protected:
  void SetUp() override { DecimalSeparator = ','; }
  void TearDown() override { DecimalSeparator = '.'; }

  // The message of the failure, or "" when the text reads.
  static std::string FailureOf(const std::string& text) {
    try {
      StrToFloat(text);
    } catch (const EConvertError& failure) {
      return failure.Message();
    }
    return "";
  }
};

TEST_F(StrToFloatTest, ValidTexts) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"5", 5},
      {"  5 ", 5},
      {"+5", 5},
      {"-5", -5},
      {",5", 0.5L},
      {"5,", 5},
      {",", 0},
      {"1,5", 1.5L},
      {"1E", 1},
      {"1e+", 1},
      {"1e-", 1},
      {"2,5E+3", 2500},
      {"1e-3", 0.001L},  // one rounding: the nearest Extended
      {",E5", 0},
      {"1E-4999", 0},
      {"1234567890123456789", 1234567890123456789.0L},
      {"9999999999999999999", 9999999999999999999.0L},
      {"0,000000000000000000000000000000000000000001E42", 1},
      {"12345678901234567890", 12345678901234567890.0L},  // 2^64 > M: still exact here
      {"0001", 1},
      {"1e0000000", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
  EXPECT_NEAR(static_cast<double>(StrToFloat("1,1E4932") / 1e4932L), 1.1, 1e-15);
}

TEST_F(StrToFloatTest, MinusBeforeZeroGivesNegativeZero) {
  for (const char* text : {"-,", "-0", "-0,000", "-0E99"}) {
    const Extended value = StrToFloat(text);
    EXPECT_EQ(value, 0) << text;
    EXPECT_TRUE(std::signbit(value)) << text;
  }
  EXPECT_FALSE(std::signbit(StrToFloat(",")));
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

TEST_F(StrToFloatTest, SeparatorIsTheCurrentDecimalSymbol) {
  DecimalSeparator = '.';
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  EXPECT_NE(FailureOf("1,5"), "");
}

TEST_F(StrToFloatTest, ManyDigitsRoundAtEveryStep) {
  // 20 nines: the first 19 are exact, then M * 10 and M + 9 round once each.
  const Extended step = 9999999999999999999.0L * 10;
  EXPECT_EQ(StrToFloat("99999999999999999999"), step + 9);
  // Digits far beyond the precision still count, and the scale divides afterwards.
  EXPECT_EQ(StrToFloat("1" + std::string(27, '0') + "E-27"), 1);
  // More than about 4932 digits overflow the accumulation even when scaled back.
  EXPECT_NE(FailureOf(std::string(4940, '9') + "E-4000"), "");
  EXPECT_NE(FailureOf("," + std::string(4940, '9')), "");
  // At n <= -5120 the result is zero whatever the digits.
  EXPECT_EQ(StrToFloat("," + std::string(5119, '0') + "1E0"), 0);
  EXPECT_EQ(StrToFloat("0," + std::string(5119, '0') + "9"), 0);
}

TEST_F(StrToFloatTest, ScalesByThreeFactorsInTurn) {
  // 10^-4999: 1 / 10^7 / 10^(32*12) / 10^4608, each rounded; the result is subnormal.
  const Extended expected = ((1.0L / 1e7L) / 1e384L) / 1e4608L;
  EXPECT_EQ(StrToFloat("1E-4999"), expected);
  EXPECT_EQ(StrToFloat("3E4000"), ((3.0L * 1e0L) * 1e416L) * 1e3584L);
  EXPECT_EQ(StrToFloat("7E-37"), (7.0L / 1e5L) / 1e32L);
}

TEST_F(StrToFloatTest, MessageFitsAt4061CharactersAndNotAt4062) {
  const std::string fits(4061, 'x');
  EXPECT_EQ(FailureOf(fits), "'" + fits + "' ist kein gültiger Fließkommawert");
  EXPECT_EQ(FailureOf(std::string(4062, 'x')), "Format-Ergebnis länger als 4096 Zeichen");
  std::string umlauts;
  for (int i = 0; i < 4061; ++i) umlauts += "ö";
  EXPECT_EQ(FailureOf(umlauts), "'" + umlauts + "' ist kein gültiger Fließkommawert");
  EXPECT_EQ(FailureOf(umlauts + "ö"), "Format-Ergebnis länger als 4096 Zeichen");
}

// The caller's control word comes back unchanged and no flag is left pending, on success
// and on failure; the conversion itself always runs with 64 bits, to nearest.
TEST_F(StrToFloatTest, CallersFloatingPointStateIsRestored) {
  const std::uint16_t original = fpu::ControlWord();
  const std::uint16_t callers[] = {
      fpu::kStandingControlWord,
      0x0E7F,  // 53-bit precision, rounding toward zero, all masked
      0x067F,  // 24-bit precision, rounding down
      0x0372,  // overflow, division by zero and invalid unmasked
  };
  for (std::uint16_t cw : callers) {
    for (const char* text : {"1234567890123456789", "1E4999", "x", "1,1E4932", "1E-4999"}) {
      fpu::ClearExceptions();
      if ((cw & fpu::kAllExceptionsMasked) == fpu::kAllExceptionsMasked) {
        // Leave overflow and inexact pending (never under unmasked traps: that would fire).
        volatile Extended huge = std::numeric_limits<Extended>::max();
        volatile Extended pending = huge * 2;
        (void)pending;
      }
      fpu::SetControlWord(cw);
      Extended value = 0;
      bool failed = false;
      try {
        value = StrToFloat(text);
      } catch (const EConvertError&) {
        failed = true;
      }
      const std::uint16_t after = fpu::ControlWord();
      const std::uint16_t flags = fpu::StatusWord() & 0x3F;
      fpu::SetControlWord(original);
      EXPECT_EQ(after, cw) << text;
      EXPECT_EQ(flags, 0) << text;
      if (std::string(text) == "1234567890123456789") {
        EXPECT_EQ(value, 1234567890123456789.0L) << std::hex << cw;
      }
      EXPECT_EQ(failed, std::string(text) == "1E4999" || std::string(text) == "x") << text;
    }
  }
}

}  // namespace
}  // namespace velmor
