// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The line work of velmor-cli: one input line in, one output line out.
#include "tools/cli_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/format_float.h"
#include "text/number_settings.h"

namespace velmor::cli {
namespace {

struct LineCase {
  std::string input;
  std::string expected;
};

// Every case is read and written with the decimal symbol ','.
class CliLinesTest : public ::testing::Test {};

constexpr char kComma = ',';
const SolveOptions kSolveComma{.separator = kComma};
void ReadComma(std::string_view line, std::string& out) { AppendReadLine(line, kComma, out); }
void FormatComma(std::string_view line, std::string& out) { AppendFormatLine(line, kComma, out); }

template <typename Append>
void ExpectLines(const std::vector<LineCase>& cases, Append append) {
  for (const LineCase& c : cases) {
    std::string out = "kept|";  // appending must not touch what is already there
    append(c.input, out);
    EXPECT_EQ(out, "kept|" + c.expected) << "input: " << ::testing::PrintToString(c.input);
  }
}

const std::string kNotThree = "error\tDie Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.";
const std::string kTwo = "genau 2 Lösungen";
const std::string kOne = "genau 1 Lösung (doppelte Nullstelle!)";

TEST_F(CliLinesTest, SolveShowsWhatTheWindowShows) {
  ExpectLines(
      {
          {"1\t-3\t2", "ok\t0,2500\t2,0000\t1,0000\t" + kTwo},
          {"2\t-6\t4", "ok\t0,2500\t2,0000\t1,0000\t" + kTwo},
          {"1\t0\t-2", "ok\t2,0000\t1,4142\t-1,4142\t" + kTwo},
          {"3\t1\t-1", "ok\t0,3611\t0,4343\t-0,7676\t" + kTwo},
          {"7\t3\t-5", "ok\t0,7602\t0,6576\t-1,0862\t" + kTwo},
          {"1\t0\t0", "ok\t0,0000\t0,0000\t0,0000\t" + kOne},
          // A double root shows x1 twice; no real root leaves both root fields empty.
          {"1\t2\t1", "ok\t0,0000\t-1,0000\t-1,0000\t" + kOne},
          {"1\t0\t1", "ok\t-1,0000\t\t\tkeine Lösung"},
          // Halfway rounding of the stored b decides x2.
          {"1\t1099511627777\t0", "ok\t3,02231454904757E23\t0,0000\t-1099511627778,0000\t" + kTwo},
          // The sound formula keeps the small roots the naive one loses.
          {"1\t-10000000000\t1", "ok\t2,49999999999872E19\t10000000000,0000\t0,0000\t" + kTwo},
          {"1\t20000000000000000000\t0", "ok\t9,99999999999918E37\t0,0000\t-2,00000000000031E19\t" + kTwo},
          // Fields are taken as they stand: blanks are the number syntax's own business.
          {"  1 \t-3\t2 ", "ok\t0,2500\t2,0000\t1,0000\t" + kTwo},
      },
      [](std::string_view line, std::string& out) { AppendSolveLine(line, kSolveComma, out); });
}

TEST_F(CliLinesTest, SolveRefusalsAndFailures) {
  const std::string tooLong(4062, '1');  // a valid number, but the message test comes first
  ExpectLines(
      {
          // Only the exact text "0" is refused before converting; other zeros after storing.
          {"0\t\t", "hint\ta muss ungleich Null sein!"},
          {"00\t1\t1", "hint\ta muss ungleich Null sein!!"},
          {"1E-40\t1\t1", "hint\ta muss ungleich Null sein!!"},
          {"00\t\t", "error\t'' ist kein gültiger Fließkommawert."},
          {"Fehler\t1\t1", "error\t'Fehler' ist kein gültiger Fließkommawert."},
          {"1\t1,5.\t1", "error\t'1,5.' ist kein gültiger Fließkommawert."},
          // a overflows when stored, before b is even read.
          {"1E39\tabc\t1", "error\tÜberlauf bei Fließkommaoperation."},
          {"1\t27000000000000000000\t0", "error\tÜberlauf bei Fließkommaoperation."},
          // A "\r" that reaches the line (one not at its end) is part of the field's text, and
          // is echoed escaped.
          {"1\t-3\t2\r", "error\t'2\\r' ist kein gültiger Fließkommawert."},
          {"x\t1\t" + tooLong, "error\t'x' ist kein gültiger Fließkommawert."},
          {"1\t1\t" + tooLong + "x", "error\tFormat-Ergebnis länger als 4096 Zeichen."},
          // Bytes that are no UTF-8 are not echoed as they are.
          {"\xff\t1\t1", "error\t'\xEF\xBF\xBD' ist kein gültiger Fließkommawert."},
          {"", kNotThree},
          {"1", kNotThree},
          {"1\t2", kNotThree},
          {"1\t2\t3\t", kNotThree},
          {"1\t2\t3\t4", kNotThree},
          {"\t\t", "error\t'' ist kein gültiger Fließkommawert."},
      },
      [](std::string_view line, std::string& out) { AppendSolveLine(line, kSolveComma, out); });
}

TEST_F(CliLinesTest, NaiveRootsGiveTheUnmendedDigits) {
  const SolveOptions naive{RootFormula::Naive, false, kComma};
  ExpectLines(
      {
          {"1\t-3\t2", "ok\t0,2500\t2,0000\t1,0000\t" + kTwo},
          {"1\t-10000000000\t1", "ok\t2,49999999999872E19\t10000000000,0000\t0,0013\t" + kTwo},
          {"1\t20000000000000000000\t0",
           "ok\t9,99999999999918E37\t-1981933,0000\t-2,00000000000031E19\t" + kTwo},
      },
      [&](std::string_view line, std::string& out) { AppendSolveLine(line, naive, out); });
}

TEST_F(CliLinesTest, ValuesShowTheRecordAfterTheCommand) {
  const SolveOptions withValues{RootFormula::Sound, true, kComma};
  const std::string zero = "000000000000";
  const std::string allZero = "\t" + zero + "\t" + zero + "\t" + zero + "\t" + zero + "\t" + zero +
                              "\t" + zero + "\t" + zero + "\t" + zero;
  ExpectLines(
      {
          // a=1 b=-3 c=2 p=-3 q=2 D=0,25 x1=2 x2=1
          {"1\t-3\t2", "ok\t0,2500\t2,0000\t1,0000\t" + kTwo +
                           "\t810000000000\t8200000000c0\t820000000000\t8200000000c0"
                           "\t820000000000\t7f0000000000\t820000000000\t810000000000"},
          // A double root writes no x2; -1 has the sign bit in byte 5.
          {"1\t2\t1", "ok\t0,0000\t-1,0000\t-1,0000\t" + kOne +
                          "\t810000000000\t820000000000\t810000000000\t820000000000"
                          "\t810000000000\t000000000000\t810000000080\t000000000000"},
          // -10000000000 as in the Real6 table.
          {"1\t-10000000000\t0", "ok\t2,49999999999872E19\t10000000000,0000\t0,0000\t" + kTwo +
                                     "\t810000000000\ta20000f90295\t000000000000\ta20000f90295"
                                     "\t000000000000\tc1acc5eb782d\ta20000f90215\t000000000000"},
          // Refused before anything is stored; a failing b leaves a stored.
          {"0\t1\t1", "hint\ta muss ungleich Null sein!" + allZero},
          {"1\tabc\t2", "error\t'abc' ist kein gültiger Fließkommawert.\t810000000000" +
                            allZero.substr(13)},
          {"1E39\t1\t1", "error\tÜberlauf bei Fließkommaoperation." + allZero},
          {"1\t2", kNotThree + allZero},
      },
      [&](std::string_view line, std::string& out) { AppendSolveLine(line, withValues, out); });
}

TEST_F(CliLinesTest, ReadGivesTheExtendedBits) {
  const std::string longest(4061, 'x');
  ExpectLines(
      {
          {"1", "ok\t3fff8000000000000000"},
          {"-1", "ok\tbfff8000000000000000"},
          {"  5 ", "ok\t4001a000000000000000"},
          {",5", "ok\t3ffe8000000000000000"},
          {"1,5", "ok\t3fffc000000000000000"},
          {",", "ok\t00000000000000000000"},
          {"-,", "ok\t80000000000000000000"},  // negative zero
          {"1E-4999", "ok\t00000000000000000000"},
          {"1234567890123456789", "ok\t403b891087a3ef4c08a8"},  // 19 digits: exact
          {"1E18", "ok\t403ade0b6b3a76400000"},
          {"1.5", "error\t'1.5' ist kein gültiger Fließkommawert."},
          {"", "error\t'' ist kein gültiger Fließkommawert."},
          {"1E4999", "error\t'1E4999' ist kein gültiger Fließkommawert."},
          {" 5\r", "error\t' 5\\r' ist kein gültiger Fließkommawert."},
          {longest, "error\t'" + longest + "' ist kein gültiger Fließkommawert."},
          {longest + "x", "error\tFormat-Ergebnis länger als 4096 Zeichen."},
      },
      ReadComma);
}

// An echoed text can break neither the line nor a field: the message field of every error
// line is escaped, and the line keeps exactly two fields.
TEST_F(CliLinesTest, EchoedTextsAreEscaped) {
  const std::string invalid = "' ist kein gültiger Fließkommawert.";
  ExpectLines(
      {
          {"1\t2", "error\t'1\\t2" + invalid},
          {"1\n2", "error\t'1\\n2" + invalid},
          {"\r", "error\t'\\r" + invalid},
          {"1\\t2", "error\t'1\\\\t2" + invalid},  // a backslash stays apart from an escape
          {"\\", "error\t'\\\\" + invalid},
          {std::string("1\0", 2), "error\t'1\\x00" + invalid},
          {"\x1b[31mrot\x7f", "error\t'\\x1b[31mrot\\x7f" + invalid},
          // UTF-8 and the replacement character for invalid bytes stay as they are.
          {"zwölf\xff", "error\t'zwölf\xEF\xBF\xBD" + invalid},
      },
      ReadComma);
  ExpectLines(
      {
          {"1\t\x01\t2", "error\t'\\x01" + invalid},
          {"1\t-3\t2\\", "error\t'2\\\\" + invalid},
      },
      [](std::string_view line, std::string& out) { AppendSolveLine(line, kSolveComma, out); });
}

TEST_F(CliLinesTest, FormatShowsTheBitsWithFourDecimals) {
  const std::string notHex = "error\tDie Zeile besteht nicht aus genau 20 Hexadezimalziffern.";
  ExpectLines(
      {
          {"3fff8000000000000000", "1,0000"},
          {"3FFF8000000000000000", "1,0000"},
          {"bfff8000000000000000", "-1,0000"},
          {"3ffeaaaaaaaaaaaaaaab", "0,6667"},  // 2/3
          {"00000000000000000000", "0,0000"},
          {"80000000000000000000", "0,0000"},
          {"403ade0b6b3a76400000", "1E18"},
          {"7fff8000000000000000", "INF"},
          {"ffff8000000000000000", "INF"},
          {"7fffc000000000000000", "NAN"},
          {"40000000000000000000", "NAN"},  // integer bit clear: no operand
          {"", notHex},
          {"3fff800000000000000", notHex},
          {"3fff80000000000000000", notHex},
          {"3fff800000000000000g", notHex},
          {" 3fff8000000000000000", notHex},
          {"3fff8000000000000000\r", notHex},
          {"0x3fff80000000000000", notHex},
      },
      FormatComma);
}

// A view without storage (as a fuzzer may pass) is the empty line.
TEST_F(CliLinesTest, EmptyViewIsTheEmptyLine) {
  std::string solve, read, format;
  AppendSolveLine(std::string_view{}, kSolveComma, solve);
  AppendReadLine(std::string_view{}, kComma, read);
  AppendFormatLine(std::string_view{}, kComma, format);
  EXPECT_EQ(solve, kNotThree);
  EXPECT_EQ(read, "error\t'' ist kein gültiger Fließkommawert.");
  EXPECT_EQ(format, "error\tDie Zeile besteht nicht aus genau 20 Hexadezimalziffern.");
}

// What read writes, format reads: the hex text carries every bit of the value.
TEST_F(CliLinesTest, HexTextCarriesEveryBit) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; ++i) {
    ExtendedBits bits;
    bits.significand = rng() | std::uint64_t{1} << 63;
    bits.signExponent = static_cast<std::uint16_t>(rng() % 0x10000);
    if (bits.biasedExponent() == 0x7FFF) continue;
    const Extended value = Extended(bits);
    std::string hex;
    AppendExtendedHex(value, hex);
    std::string shown;
    AppendFormatLine(hex, kComma, shown);
    ASSERT_EQ(shown, FormatFloat(kFourDecimals, value, kComma)) << hex;
  }
}

TEST(Real6Hex, BytesInMemoryOrder) {
  const struct {
    Real6 value;
    std::string hex;
  } cases[] = {
      {Real6{{0x81, 0, 0, 0, 0, 0}}, "810000000000"},
      {Real6{{0x82, 0, 0, 0, 0, 0xC0}}, "8200000000c0"},
      {Real6{{0xA2, 0, 0, 0xF9, 0x02, 0x95}}, "a20000f90295"},
      {Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}, "ffffffffff7f"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendReal6Hex(c.value, out);
    EXPECT_EQ(out, c.hex);
  }
}

}  // namespace
}  // namespace velmor::cli
