// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole solve path per equation (three conversions, the solver, three formats) against
// what the C library alone gives: strtold, the textbook formula in long double and
// snprintf("%.4Lf") (target: at most 0.33x the time of the textbook path).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_inputs.h"
#include "command/solve_command.h"

namespace {

using velmor::bench::EquationTexts;

const std::vector<EquationTexts>& Equations() {
  static const auto equations = velmor::bench::EquationMix(velmor::bench::kBatch);
  return equations;
}

void BM_SolveCommand(benchmark::State& state) {
  for (auto _ : state)
    for (const EquationTexts& equation : Equations()) {
      velmor::SolverValues values;
      benchmark::DoNotOptimize(velmor::RunSolveCommand(equation.a, equation.b, equation.c, values));
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Equations().size()));
}
BENCHMARK(BM_SolveCommand);

// The same texts by outcome: D always, the roots where there are any, a double root once.
void BM_TextbookFormula(benchmark::State& state) {
  char discriminantText[64], x1Text[64], x2Text[64];
  for (auto _ : state)
    for (const EquationTexts& equation : Equations()) {
      const long double a = std::strtold(equation.a.c_str(), nullptr);
      const long double b = std::strtold(equation.b.c_str(), nullptr);
      const long double c = std::strtold(equation.c.c_str(), nullptr);
      const long double discriminant = b * b - 4 * a * c;
      std::snprintf(discriminantText, sizeof discriminantText, "%.4Lf", discriminant);
      if (discriminant > 0) {
        const long double root = std::sqrt(discriminant);
        std::snprintf(x1Text, sizeof x1Text, "%.4Lf", (-b + root) / (2 * a));
        std::snprintf(x2Text, sizeof x2Text, "%.4Lf", (-b - root) / (2 * a));
      } else if (discriminant == 0) {
        std::snprintf(x1Text, sizeof x1Text, "%.4Lf", -b / (2 * a));
      }
      benchmark::DoNotOptimize(discriminantText);
      benchmark::DoNotOptimize(x1Text);
      benchmark::DoNotOptimize(x2Text);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Equations().size()));
}
BENCHMARK(BM_TextbookFormula);

}  // namespace

int main(int argc, char** argv) { return velmor::bench::RunBenchmarks(argc, argv); }
