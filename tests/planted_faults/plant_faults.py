#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants faults in the number code one at a time and shows that the tests catch each.

Every fault is a small edit of the arithmetic or the text work, of the kind a careless
change would make. For each, a scratch copy of the sources gets that one edit, the tests are
built and run there, and the fault counts as caught when at least one of them fails:

  x87      extended_x87_test: every operation against the x87 from random initial flags,
           the integer conversions, the solver's chain step by step
  core     core_tests (worked examples, exact values)
  text     text_tests (worked examples, exact values)
  model    reference_compare_test: production against the GMP model, its edges sought
  fuzz     with --fuzz: extended_x87_seed_replay on the seed corpus of the fuzz target
           (it links every layer, so each fault then rebuilds them all)

The table goes to standard output; the exit status is 1 when a fault went uncaught or no
longer applies (the code it edits has changed), so that the script is a test of the tests.

  tests/planted_faults/plant_faults.py [--build-dir DIR] [--pairs N] [--jobs N] [--fuzz] [fault ...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# name, file, text as it stands, text with the fault, what the fault is
FAULTS = [
    ("ties-away-rule", "core/extended_inline.h",
     "const bool up = (dropped > kHalfUnit) | ((dropped == kHalfUnit) & ((kept & 1) != 0));",
     "const bool up = dropped >= kHalfUnit;",
     "ties away from zero in the rounding rule itself"),
    ("ties-away-normal-range", "core/extended_inline.h",
     "std::uint64_t significand = RoundUpper(wide, extended_flags::kInexact, status);\n  if (significand == 0) {  // carried past 64 bits: one binade up\n    significand = kIntegerBit;\n    ++exponent;\n  }\n  return Pack(",
     "std::uint64_t significand = RoundUpper(wide | (static_cast<std::uint64_t>(wide) == kHalfUnit), extended_flags::kInexact, status);\n  if (significand == 0) {  // carried past 64 bits: one binade up\n    significand = kIntegerBit;\n    ++exponent;\n  }\n  return Pack(",
     "ties away from zero in the normal-range branch (the fast path) only"),
    ("ties-away-subnormal", "core/extended.cpp",
     "RoundUpper(ShiftRightJamming(wide, 1 - exponent), inexactFlags, status)",
     "RoundUpper(ShiftRightJamming(wide, 1 - exponent) | (static_cast<std::uint64_t>(ShiftRightJamming(wide, 1 - exponent)) == kHalfUnit), inexactFlags, status)",
     "ties away from zero for tiny results only"),
    ("ties-away-near-overflow", "core/extended.cpp",
     "  std::uint64_t significand = RoundUpper(wide, kInexact, status);",
     "  std::uint64_t significand = RoundUpper(wide | (static_cast<std::uint64_t>(wide) == kHalfUnit), kInexact, status);",
     "ties away from zero for results at the top of the range only"),
    ("ties-away-round-to-integral", "core/extended_inline.h",
     "return RoundUpper(Wide{significand} << (unbiasedExponent + 1), extended_flags::kInexact, status);",
     "return RoundUpper((Wide{significand} << (unbiasedExponent + 1)) | (static_cast<std::uint64_t>(significand << (unbiasedExponent + 1)) == kHalfUnit), extended_flags::kInexact, status);",
     "ties away from zero in RoundToIntegral only"),
    # A tie in the division itself cannot be planted: the quotient of two 64-bit
    # significands is never exactly halfway (see DivideSignificands).
    ("division-half-dropped", "core/extended_inline.h",
     "static_cast<std::uint64_t>(remainder > rest) * kHalfUnit",
     "static_cast<std::uint64_t>(remainder > y) * kHalfUnit",
     "the division's remainder above half the divisor taken as below it"),
    ("inexact-on-round-bit", "core/extended_inline.h",
     "const std::uint64_t inexact = (dropped | (0 - dropped)) >> 63;",
     "const std::uint64_t inexact = dropped >> 63;",
     "the inexact flag only when the round bit is set"),
    ("subnormal-one-bit-off", "core/extended.cpp",
     "ShiftRightJamming(wide, 1 - exponent), inexactFlags",
     "ShiftRightJamming(wide, 2 - exponent), inexactFlags",
     "tiny results rounded one bit too high up"),
    ("sqrt-sticky-dropped", "core/extended.cpp",
     "remainder > root ? kHalfUnit | 1 : 1;",
     "remainder > root ? kHalfUnit : 1;",
     "the square root's sticky bit dropped above the half"),
    ("tininess-before-rounding", "core/extended.cpp",
     "const bool tiny = exponent < 0 || RoundUpper(wide, 0, unbounded) != 0;",
     "const bool tiny = true;",
     "tininess detected before rounding"),
    ("inexact-written", "core/extended_inline.h",
     "status.Raise(static_cast<std::uint8_t>(inexact * inexactFlags));",
     "status.flags = static_cast<std::uint8_t>((status.flags & ~inexactFlags) | inexact * inexactFlags);",
     "the inexact flag written instead of added (cleared when exact)"),
    ("flag-byte-written", "core/extended_bits.h",
     "constexpr void Raise(std::uint8_t mask) { flags |= mask; }",
     "constexpr void Raise(std::uint8_t mask) { flags = mask; }",
     "the whole flag byte written on every raise"),
    ("integral-to-unsigned-from-2^63", "core/extended.h",
     "u < 0 || u > 63) return 0;",
     "u < 0 || u > 62) return 0;",
     "IntegralToUnsigned gives 0 from 2^63 up"),
    ("from-unsigned-from-2^63", "core/extended.h",
     "  const int shift = std::countl_zero(value);",
     "  const int shift = std::countl_zero(value) + (value >> 63);",
     "FromUnsigned wrong from 2^63 up"),
    ("x-minus-x-keeps-sign", "core/extended_inline.h",
     "  if (subtract & (difference == 0)) return Extended();  // x - x is +0",
     "  if (subtract & (difference == 0)) return Negate(Extended());",
     "a sum of opposites (the fast path) gives -0"),
    ("zero-sum-sign-of-first", "core/extended.cpp",
     "if (x.kind == ExtendedKind::Zero) return Zero(x.negative && y.negative);",
     "if (x.kind == ExtendedKind::Zero) return Zero(x.negative);",
     "the sum of two zeros takes the first one's sign"),
    ("zero-product-unsigned", "core/extended.cpp",
     "if (x.kind == ExtendedKind::Zero || y.kind == ExtendedKind::Zero) return Zero(negative);",
     "if (x.kind == ExtendedKind::Zero || y.kind == ExtendedKind::Zero) return Zero(false);",
     "a product with a zero factor is +0 whatever the signs"),
    ("format-fast-scaling-carry", "text/format_float.cpp",
     "    rounded = kExtendedIntegerBit;\n    ++u;\n",
     "    rounded = kExtendedIntegerBit;\n",
     "four decimals: the exact scaling's carry past 64 bits does not raise the exponent"),
    ("format-exponent-form-carry", "text/format_float.cpp",
     "        form.count = 1;\n        ++form.exponent;\n",
     "        form.count = 1;\n",
     "exponent form: fifteen nines rounded up past the first digit do not raise E"),
    ("utf8-count-skips-continuation-bytes", "core/utf8.h",
     "  for (std::size_t i = 0; i < text.size(); ++count) {\n"
     "    const std::size_t length = detail::ValidSequenceAt(text, i);\n"
     "    i += length ? length : 1;\n  }",
     "  for (std::size_t i = 0; i < text.size(); ++i)\n"
     "    count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;",
     "characters counted as the bytes that are no continuation byte"),
]

TARGETS = ["extended_x87_test", "core_tests", "text_tests", "reference_compare_test"]


def run(command, **kwargs):
    # A failing test may print the stray bytes it was fed.
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", **kwargs)


def copy_sources(destination):
    files = run(["git", "ls-files"], cwd=ROOT).stdout.split("\n")
    for name in filter(None, files):
        target = os.path.join(destination, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # Copied with a new time stamp, so that the build sees every file as changed (a run
        # stopped midway may have left objects built from a planted fault).
        shutil.copy(os.path.join(ROOT, name), target)


def checks(source, build, pairs, fuzz):
    """Each comparison's name and whether it failed."""
    environment = dict(os.environ, VELMOR_X87_PAIRS=str(pairs), VELMOR_X87_SOLVER_RUNS=str(pairs))
    results = {}
    x87 = run([os.path.join(build, "tests/core/extended_x87_test"), "--gtest_brief=1"], env=environment)
    failed = sorted({line.split()[3].split(".")[-1] for line in x87.stdout.splitlines()
                     if line.startswith("[  FAILED  ]") and "." in line})
    results["x87"] = (x87.returncode != 0, ",".join(failed))
    for key, program in (("core", "tests/core/core_tests"), ("text", "tests/text/text_tests"),
                         ("model", "tests/reference/reference_compare_test")):
        ran = run([os.path.join(build, program), "--gtest_brief=1"])
        results[key] = (ran.returncode != 0, "")
    if fuzz:
        replay = run([os.path.join(build, "tests/fuzz/extended_x87_seed_replay"),
                      os.path.join(source, "tests/fuzz/corpus/extended_x87")])
        results["fuzz"] = (replay.returncode != 0, "")
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", help="scratch folder (default: a temporary one)")
    parser.add_argument("--pairs", type=int, default=1000000, help="x87 pairs per operation and chain runs")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--fuzz", action="store_true", help="also replay the fuzz target's seeds")
    parser.add_argument("faults", nargs="*", help="names of faults to plant (default: all)")
    options = parser.parse_args()
    chosen = [f for f in FAULTS if not options.faults or f[0] in options.faults]

    scratch = options.build_dir or tempfile.mkdtemp(prefix="velmor-planted-")
    source, build = os.path.join(scratch, "src"), os.path.join(scratch, "build")
    shutil.rmtree(source, ignore_errors=True)
    copy_sources(source)
    configure = run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                     "-DVELMOR_GUI=OFF", "-DVELMOR_BENCH=OFF"])
    if configure.returncode != 0:
        sys.exit("plant_faults.py: configuring failed:\n" + configure.stdout)

    targets = TARGETS + (["extended_x87_seed_replay"] if options.fuzz else [])

    def build_targets():
        return run(["cmake", "--build", build, "-j", str(options.jobs), "--target", *targets])

    # The unchanged code first: every comparison must pass, or the table means nothing.
    if build_targets().returncode != 0 or any(failed for failed, _ in checks(source, build, options.pairs, options.fuzz).values()):
        sys.exit("plant_faults.py: the comparisons fail without any fault planted")

    columns = ("x87", "core", "text", "model", "fuzz")
    print(f"{'fault':36} " + " ".join(f"{c:5}" for c in columns) + f" {'result':9} x87 tests that failed")
    uncaught = 0
    for name, path, original, faulty, what in chosen:
        file = os.path.join(source, path)
        with open(file) as f:
            text = f.read()
        if text.count(original) != 1:
            print(f"{name:36} " + " ".join(f"{'':5}" for _ in columns) + f" {'STALE':9} the code it edits has changed ({path})", flush=True)
            uncaught += 1
            continue
        with open(file, "w") as f:
            f.write(text.replace(original, faulty))
        started = time.time()
        built = build_targets()
        if built.returncode != 0:
            result, marks, failed = "NO BUILD", {}, ""
        else:
            marks = checks(source, build, options.pairs, options.fuzz)
            caught = any(failed for failed, _ in marks.values())
            result = "caught" if caught else "MISSED"
            failed = marks["x87"][1]
        with open(file, "w") as f:
            f.write(text)
        if result != "caught":
            uncaught += 1
        mark = lambda key: ("fails" if marks[key][0] else "-") if key in marks else ""
        print(f"{name:36} " + " ".join(f"{mark(c):5}" for c in columns) + f" {result:9} {failed}"
              f"  [{time.time() - started:.0f} s: {what}]", flush=True)
    build_targets()  # leaves the scratch build as the sources are
    sys.exit(1 if uncaught else 0)


if __name__ == "__main__":
    main()
