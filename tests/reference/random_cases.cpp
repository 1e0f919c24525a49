// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/random_cases.h"

#include <cstdio>

namespace velmor::reference {
namespace {

// Generates repeatable test inputs: extended and six-byte patterns, and number texts that
// sometimes break the syntax. A CaseRandom starts from a seed, a group name and a case index, and
// the generators draw from it, so one case can be rebuilt alone from those three. Each draw moves
// the shared state, so adding, removing or reordering draws changes what follows in the same case.
// Several generators first pick a kind by weight, which brings up edges that uniform bits would
// seldom reach.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

std::uint64_t HashName(std::string_view name) {
  std::uint64_t h = 1469598103934665603u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211u;
  return h;
}

std::string Digits(CaseRandom& random, long count) {
  std::string digits;
  digits.reserve(static_cast<std::size_t>(count));
  // Sometimes a run of leading zeros, sometimes all nines, mostly anything.
  const int style = static_cast<int>(random.Between(0, 9));
  for (long i = 0; i < count; ++i) {
    if (style == 0 && i < count / 2) {
      digits += '0';
    } else if (style == 1) {
      digits += '9';
    } else {
      digits += static_cast<char>('0' + random.Between(0, 9));
    }
  }
  return digits;
}

// How many digits a run of the mantissa gets: mostly a few, often the 19/20 boundary of an
// exact accumulation, now and then very many.
long DigitCount(CaseRandom& random) {
  // The thresholds are cumulative: 20 in 100 runs are empty, 40 short, 25 near the boundary and 14
  // longer. The last one in 100 is split again, so about one run in 2000 has thousands of digits.
  const int kind = static_cast<int>(random.Between(0, 99));
  if (kind < 20) return 0;
  if (kind < 60) return random.Between(1, 12);
  if (kind < 85) return random.Between(17, 21);
  if (kind < 99) return random.Between(22, 60);
  if (random.Percent(95)) return random.Between(61, 400);
  return random.Between(4900, 5000);  // around the 4932 digits that overflow the accumulation
}

std::string ExponentText(CaseRandom& random) {
  std::string text(1, random.Percent(50) ? 'E' : 'e');
  const int sign = static_cast<int>(random.Between(0, 2));
  if (sign == 1) text += '+';
  if (sign == 2) text += '-';
  // The sign is already written, so a bare E, E+ and E- all occur.
  if (random.Percent(8)) return text;  // no digits: the exponent is 0
  static constexpr long kEdges[] = {0, 1, 27, 28, 31, 32, 499, 500, 511, 512, 4931, 4932,
                                    4933, 4950, 4999, 5000, 5119, 9999};
  long value;
  const int kind = static_cast<int>(random.Between(0, 9));
  if (kind < 3)
    value = random.Between(0, 40);
  else if (kind < 5)
    value = random.Pick(kEdges);
  else if (kind < 7)
    value = random.Between(4900, 5010);
  else
    value = random.Between(0, 4999);
  text.append(random.Percent(20) ? random.Between(1, 4) : 0, '0');
  text += std::to_string(value);
  return text;
}

}  // namespace

// The index is mixed too, so cases 0 and 1 start from unrelated states although their indices
// differ in one bit.
CaseRandom::CaseRandom(std::uint64_t seed, std::string_view group, std::uint64_t index)
    : state_(SplitMix(SplitMix(seed) ^ HashName(group)) ^ SplitMix(index)) {}

std::uint64_t CaseRandom::Next() {
  state_ += 0x9E3779B97F4A7C15u;
  return SplitMix(state_);
}

long CaseRandom::Between(long low, long high) {
  // Both ends are included, so low must not exceed high: 17 to 21 spans 5 values, and a draw of 13
  // gives 17 + 3 = 20.
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<long>(Next() % span);
}

ExtendedBits NormalWithExponent(CaseRandom& random, int biasedExponent) {
  return ExtendedBits{random.Next() | kIntegerBit,
                      static_cast<std::uint16_t>((random.Percent(50) ? 0x8000 : 0) | biasedExponent)};
}

ExtendedBits AnyExtended(CaseRandom& random) {
  const std::uint16_t sign = random.Percent(50) ? 0x8000 : 0;
  const int kind = static_cast<int>(random.Between(0, 99));
  if (kind < 2) return ExtendedBits{0, sign};
  if (kind < 5) return ExtendedBits{random.Next() >> random.Between(1, 63), sign};  // subnormal
  if (kind < 7) return ExtendedBits{kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
  // The lowest bit is forced so that the fraction is not zero, which would make the pattern an
  // infinity. The quiet bit is left to chance.
  if (kind < 9)
    return ExtendedBits{random.Next() | kIntegerBit | 1, static_cast<std::uint16_t>(sign | 0x7FFF)};
  ExtendedBits x = NormalWithExponent(random, static_cast<int>(random.Between(1, 0x7FFE)));
  // A shift of 63 at most keeps the integer bit, so the number stays normal; 60 leaves the top
  // four bits.
  if (random.Percent(20)) x.significand &= ~std::uint64_t{0} << random.Between(0, 63);  // short
  return x;
}

ExtendedBits AnyPattern(CaseRandom& random) {
  return ExtendedBits{random.Next(), static_cast<std::uint16_t>(random.Next())};
}

// The exponent does not change: with the integer bit forced, one step down from 0x8000000000000000
// lands on 0xFFFFFFFFFFFFFFFF under the same exponent.
ExtendedBits StepUnits(ExtendedBits x, long units) {
  x.significand += static_cast<std::uint64_t>(units);
  x.significand |= kIntegerBit;
  return x;
}

Real6Bytes AnyReal6(CaseRandom& random) {
  Real6Bytes bytes;
  const std::uint64_t bits = random.Next();
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

Real6Bytes Real6WithExponent(CaseRandom& random, int low, int high) {
  Real6Bytes bytes = AnyReal6(random);
  bytes[0] = static_cast<std::uint8_t>(random.Between(low, high));
  if (random.Percent(25)) {  // few significant bits, like typed coefficients
    bytes[1] = bytes[2] = bytes[3] = 0;
    // A shift of 8 leaves nothing of byte 4 after narrowing; byte 5 stays random either way.
    bytes[4] &= static_cast<std::uint8_t>(0xFF << random.Between(0, 8));
  }
  return bytes;
}

std::string NumberText(CaseRandom& random, char separator) {
  std::string text;
  if (random.Percent(15)) text.append(random.Between(1, 3), ' ');
  const int sign = static_cast<int>(random.Between(0, 3));
  if (sign == 1) text += '+';
  if (sign == 2) text += '-';
  text += Digits(random, DigitCount(random));
  if (random.Percent(60)) {
    text += separator;
    text += Digits(random, DigitCount(random));
  }
  if (random.Percent(50)) text += ExponentText(random);
  if (random.Percent(15)) text.append(random.Between(1, 3), ' ');

  // The text can stay valid, as with 5000 among the digits, so it must not be taken for a refused
  // one. The NUL needs its explicit length, since a plain literal would end before it.
  if (random.Percent(20)) {  // one step past the syntax
    static constexpr std::string_view kIntruders[] = {
        "\t", ".", ",", "x", " ", "+", "-", "E", std::string_view("\0", 1), "\xC3\xA4",
        "\xFF", "\xC2\xA0", "\xE2\x82", "5000", "e", "\xEF\xBC\x91" /* fullwidth 1 */};
    const std::string_view intruder = random.Pick(kIntruders);
    text.insert(static_cast<std::size_t>(random.Between(0, static_cast<long>(text.size()))),
                intruder);
  }
  return text;
}

std::string Printable(std::string_view text) {
  std::string out;
  auto append = [&](std::string_view part) {
    for (unsigned char c : part) {
      if (c >= 32 && c < 127 && c != '\\') {
        out += static_cast<char>(c);
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
      }
    }
  };
  out += '"';
  // Beyond 200 bytes only the first 120 and the last 60 are shown. A cut may fall inside a UTF-8
  // character, but its bytes are escaped singly, so the output stays ASCII.
  if (text.size() <= 200) {
    append(text);
  } else {
    append(text.substr(0, 120));
    out += "...(" + std::to_string(text.size()) + " bytes)...";
    append(text.substr(text.size() - 60));
  }
  out += '"';
  return out;
}

}  // namespace velmor::reference
