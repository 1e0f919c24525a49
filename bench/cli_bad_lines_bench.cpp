// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmor-cli's whole path (reading, splitting, answering, writing) on a million lines of
// one kind, each bad kind paired with the valid lines it must keep pace with: a bad line may
// cost at most 1.5 times a valid one. The input is a file in memory, the output /dev/null.
//
//   bench/cli_bad_lines_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/cli_run.h"

namespace {

constexpr int kLines = 1000000;

// A file in memory holding `line` and "\n" kLines times.
int LinesFile(std::string_view line) {
  std::string text;
  text.reserve((line.size() + 1) * kLines);
  for (int i = 0; i < kLines; ++i) text.append(line).push_back('\n');
  const int fd = memfd_create("lines", 0);
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  return fd;
}

void RunLines(benchmark::State& state, std::string_view subcommand, std::string_view line) {
  const int input = LinesFile(line);
  const int output = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const std::vector<std::string_view> arguments = {subcommand, "--separator", ".", "-"};
  for (auto _ : state) {
    lseek(input, 0, SEEK_SET);
    const int code = velmor::cli::RunCli(arguments, {input, output, STDERR_FILENO});
    if (code != 0) state.SkipWithError("velmor-cli failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  close(input);
  close(output);
}

// solve: valid lines, then the bad kinds.
void BM_SolveValid(benchmark::State& s) { RunLines(s, "solve", "1\t-3\t2"); }
void BM_SolveBadNumber(benchmark::State& s) { RunLines(s, "solve", "1\tx\t2"); }
void BM_SolveEmptyField(benchmark::State& s) { RunLines(s, "solve", "1\t\t2"); }
void BM_SolveTwoFields(benchmark::State& s) { RunLines(s, "solve", "1\t2"); }
void BM_SolveEmptyLine(benchmark::State& s) { RunLines(s, "solve", ""); }
// read: valid number texts, then the bad kinds.
void BM_ReadValid(benchmark::State& s) { RunLines(s, "read", "2.5"); }
void BM_ReadBadNumber(benchmark::State& s) { RunLines(s, "read", "abc"); }
void BM_ReadEmptyLine(benchmark::State& s) { RunLines(s, "read", ""); }
// format: valid hex, then a line that is not 20 hex digits.
void BM_FormatValid(benchmark::State& s) { RunLines(s, "format", "3fff8000000000000000"); }
void BM_FormatBadLine(benchmark::State& s) { RunLines(s, "format", "3fff80000000000000zz"); }

BENCHMARK(BM_SolveValid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveBadNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveEmptyField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveTwoFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveEmptyLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadValid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBadNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEmptyLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatValid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatBadLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
