#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fixed corpus on which velmor-cli built for two processors must agree byte for
byte (compare_cli.sh). The files are committed; run this only to change them:

    python3 tests/cross/make_corpus.py tests/cross/corpus

Every file is written with "." as the decimal symbol; compare_cli.sh swaps "." and "," for
the runs with ",". Lines are drawn with a fixed seed and exact integer arithmetic, so the
same files come out on every machine.
"""
import random
import sys
from fractions import Fraction
from pathlib import Path

SEED = 20261215
LINES_PER_FILE = 4000
BIAS = 16383


def digits(rng, count, first_nonzero=False):
    text = "".join(rng.choice("0123456789") for _ in range(count))
    if first_nonzero and count:
        text = rng.choice("123456789") + text[1:]
    return text


def extended_bits(value):
    """The 80-bit pattern nearest to `value` (ties to even), for zero and the normal and
    subnormal ranges; infinity above the largest finite value."""
    sign = 0x8000 if value < 0 else 0
    value = abs(Fraction(value))
    if value == 0:
        return sign, 0
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    exponent = max(exponent, 1 - BIAS)  # the subnormal grid below the smallest normal
    scaled = value / Fraction(2) ** (exponent - 63)
    significand, rest = divmod(scaled.numerator, scaled.denominator)
    twice_rest = 2 * rest
    if twice_rest > scaled.denominator or (twice_rest == scaled.denominator and significand & 1):
        significand += 1
    if significand >> 64:
        significand >>= 1
        exponent += 1
    biased = exponent + BIAS if significand >> 63 else 0
    if biased >= 0x7FFF:
        return sign | 0x7FFF, 1 << 63
    return sign | biased, significand


def hex_line(sign_exponent, significand):
    return f"{sign_exponent:04x}{significand:016x}"


def exact_decimal(value):
    """The exact decimal text of a dyadic fraction."""
    value = Fraction(value)
    sign = "-" if value < 0 else ""
    value = abs(value)
    places = 0
    while (value * 10**places).denominator != 1:
        places += 1
    scaled = (value * 10**places).numerator
    whole, fraction = divmod(scaled, 10**places)
    return sign + str(whole) + ("." + str(fraction).rjust(places, "0") if places else "")


# ---- number texts, as a field or a read line holds them

ODD_TEXTS = [
    "", " ", ".", "-.", "+.", "-", "+", "E5", ".E5", "1E", "1e+", "1e-", "- 5", "5-", "1,5",
    "1 000", "1.000,5", "1.5.", "abc", "0x10", "INF", "NaN", "1E4999", "1E5000", "1E-4999",
    "1.1E4932", "1.2E4932", "1.18973149535723176502E4932", "1.18973149535723176508E4932",
    "3.64519953188247460253E-4951", "1.82259976594123730126E-4951", "1E-4951", "1E-5200",
    "1.7E38", "1.70141183460314E38", "1.7014118346031E38", "1.8E38", "2.9E-39", "2.938735877E-39",
    "1E-40", "0", "-0", "00", "0.0", "+0", " 0 ", "  5 ", "\u00e4", "5\u00e4", "\u20ac",
    "\udca05", "1\r", "99999999999999999999", "18446744073709551615", "18446744073709551616",
    "18446744073709551617", "18446744073709551619", "36893488147419103235",
    "1234567890123456.7799", "999999999999737856", "1000000000000786432", "1E18", "1.5E20",
    "0.03125", "-0.03125", "3.15625", "-0.00007", "-0.000049", "-0.00003", "-0.0000099",
    "0.99999", "0.00005", "-0.00005", "0.000049999999", "E", "e", "1E0000000000000499",
    "1E+000", "1e4932", "1e-4932", ".0000000000000000000001",
]


def plain_number(rng):
    kind = rng.randrange(10)
    sign = rng.choice(["", "", "-", "+"])
    if kind < 3:
        return sign + str(rng.randrange(0, 100))
    if kind < 6:
        return sign + digits(rng, rng.randint(1, 8)) + "." + digits(rng, rng.randint(0, 8))
    if kind < 8:
        mantissa = digits(rng, rng.randint(1, 22), True)
        point = rng.randint(0, len(mantissa))
        return sign + mantissa[:point] + "." + mantissa[point:]
    mantissa = digits(rng, rng.randint(1, 12), True)
    return sign + mantissa + rng.choice("Ee") + rng.choice(["", "-", "+"]) + str(rng.randint(0, 45))


def wide_number(rng):
    """A number text anywhere in the range of the format, with long mantissas and fractions."""
    kind = rng.randrange(8)
    sign = rng.choice(["", "-"])
    if kind == 0:  # a halfway case between two neighbours, written exactly
        exponent = rng.randint(-80, 80)
        return sign + exact_decimal(Fraction(2 * rng.getrandbits(63) + 2**64 + 1) * Fraction(2) ** (exponent - 64))
    if kind == 1:  # many digits after the separator
        return sign + "0." + "0" * rng.randint(0, 140) + digits(rng, rng.randint(1, 30), True)
    if kind == 2:  # near the ends of the range
        mantissa = digits(rng, rng.randint(1, 21), True)
        exponent = rng.choice([rng.randint(4900, 4940), rng.randint(-4970, -4920), rng.randint(-5140, -5100)])
        return sign + mantissa[0] + "." + mantissa[1:] + "E" + str(exponent)
    mantissa = digits(rng, rng.randint(1, 25), True)
    point = rng.randint(0, len(mantissa))
    exponent = rng.randint(-700, 700) if kind < 6 else rng.randint(-5000, 4999)
    return sign + mantissa[:point] + "." + mantissa[point:] + "E" + str(exponent)


def blanks(rng, text):
    if rng.randrange(8) == 0:
        return " " * rng.randint(1, 3) + text + " " * rng.randint(0, 2)
    return text


def number_text(rng):
    roll = rng.randrange(20)
    if roll < 2:
        return rng.choice(ODD_TEXTS)
    if roll < 4:
        return blanks(rng, wide_number(rng))
    return blanks(rng, plain_number(rng))


# ---- solve lines

def equation_line(rng):
    """Coefficients of an equation with chosen roots, so that every verdict comes up."""
    kind = rng.randrange(4)
    a = Fraction(rng.choice([1, 1, 2, 3, -1, -4, 7])) * Fraction(10) ** rng.randint(-3, 3)
    r1 = Fraction(rng.randint(-10**6, 10**6), rng.choice([1, 2, 4, 8, 10, 100, 10**4, 10**6]))
    r2 = r1 if kind == 0 else Fraction(rng.randint(-10**6, 10**6), rng.choice([1, 2, 5, 16, 1000]))
    b, c = -a * (r1 + r2), a * r1 * r2
    if kind == 3:  # no real root: move c past the vertex
        c += abs(a) * Fraction(rng.randint(1, 1000), 1000) * (1 if a > 0 else -1)
    return "\t".join(exact_decimal_or_float(x) for x in (a, b, c))


def exact_decimal_or_float(value):
    """A short exact decimal where one exists, else 20 significant digits."""
    whole = value.numerator * 10**20 // value.denominator
    if Fraction(whole, 10**20) == value:
        return exact_decimal(Fraction(whole, 10**20))
    return f"{value.numerator / value.denominator:.19e}".replace("e", "E")


def large_p_line(rng):
    """|p| large against q: the cancellation that the naive roots suffer."""
    return "\t".join(["1", rng.choice(["-", ""]) + "1E" + str(rng.randint(5, 19)), str(rng.randint(-9, 9))])


def solve_line(rng):
    roll = rng.randrange(40)
    if roll == 0:  # a line that is no three fields
        return rng.choice(["", "1", "1\t2", "1\t2\t3\t4", "\t\t\t", "1\t-3\t2\r", "1\t\x00\t2", "\udcff\t1\t1"])
    if roll < 4:
        a = rng.choice(["0", "0", "0.0", "-0", " 0", "00"])
        return "\t".join([a, number_text(rng), number_text(rng)])
    if roll < 14:
        return equation_line(rng)
    if roll < 17:
        return large_p_line(rng)
    return "\t".join(number_text(rng) for _ in range(3))


# ---- format lines

def format_line(rng):
    roll = rng.randrange(20)
    sign = rng.choice([0, 0x8000])
    if roll == 0:  # the odd patterns: zero and subnormal exponents, infinities, NaNs,
        # unnormals, pseudo-denormals, and lines that are no 20 hex digits
        significand = rng.choice([0, 1, 1 << 63, (1 << 63) | 1, (1 << 62), (1 << 64) - 1, rng.getrandbits(63), rng.getrandbits(64)])
        exponent = rng.choice([0, 0x7FFF, 1, rng.randint(1, 0x7FFE)])
        if rng.randrange(6) == 0:
            return rng.choice(["", "3fff", "3fff80000000000000000", "3FFF8000000000000000", "3fff800000000000000g", " 3fff800000000000000", "\udcff"])
        return hex_line(sign | exponent, significand)
    if roll < 4:  # a stored Real6 value (40 significant bits) widened, in the solver's range
        exponent = rng.randint(-129, 127) + BIAS
        return hex_line(sign | exponent, ((1 << 39) | rng.getrandbits(39)) << 24)
    if roll < 8:  # dyadic values, many of them ties at the fifth decimal
        value = Fraction(rng.getrandbits(rng.randint(1, 60)), 2 ** rng.randint(0, 20))
        return hex_line(*extended_bits(-value if sign else value))
    if roll < 11:  # near 10^18, where the picture gives way to the exponent form
        value = 10**18 + rng.randint(-2**12, 2**12) * rng.choice([1, 64, 1024, 2**20])
        return hex_line(*extended_bits(-value if sign else value))
    if roll < 14:  # four-decimal values and their neighbours
        value = Fraction(rng.randint(0, 10**9), 10**4) + Fraction(rng.choice([0, 1, -1, 5, -5]), 10**5)
        return hex_line(*extended_bits(-value if sign else value))
    if roll < 17:  # around one, the common range
        return hex_line(sign | (BIAS + rng.randint(-40, 70)), (1 << 63) | rng.getrandbits(63))
    return hex_line(sign | rng.randint(1, 0x7FFE), (1 << 63) | rng.getrandbits(63))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "corpus")
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    makers = {"solve.txt": solve_line, "read.txt": lambda rng: number_text(rng) if rng.randrange(2) else wide_number(rng), "format.txt": format_line}
    for name, make in makers.items():
        lines = [make(rng) for _ in range(LINES_PER_FILE)]
        if name == "read.txt":  # the longest texts: the message limit and an overflowing mantissa
            lines += ["1" * 4061, "1" * 4062, "9" * 5000 + "E-4999", "0." + "0" * 5119 + "1", "0." + "0" * 4950 + "1"]
        # A lone surrogate \udcXX stands for the single byte XX: invalid UTF-8 in the files.
        data = "".join(line + "\n" for line in lines).encode("utf-8", "surrogateescape")
        (out / name).write_bytes(data)
        print(f"{out / name}: {len(lines)} lines")


if __name__ == "__main__":
    main()
