// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of velmor-cli: what is accepted, and what is a usage error.
#include "tools/cli_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor::cli {
namespace {

ParsedArguments Parse(std::vector<std::string_view> arguments) { return ParseArguments(arguments); }

TEST(CliArguments, AcceptedCommandLines) {
  using Files = std::vector<std::string>;
  const struct {
    std::vector<std::string_view> arguments;
    Subcommand subcommand;
    std::optional<char> separator;
    RootFormula formula;
    bool withValues;
    Files files;
  } cases[] = {
      {{"solve"}, Subcommand::Solve, std::nullopt, RootFormula::Sound, false, {}},
      {{"solve", "--naive-roots"}, Subcommand::Solve, std::nullopt, RootFormula::Naive, false, {}},
      {{"solve", "--values", "--separator", ",", "--naive-roots"}, Subcommand::Solve, ',',
       RootFormula::Naive, true, {}},
      {{"read", "--separator", "."}, Subcommand::Read, '.', RootFormula::Sound, false, {}},
      {{"format"}, Subcommand::Format, std::nullopt, RootFormula::Sound, false, {}},
      // The last --separator counts.
      {{"format", "--separator", ",", "--separator", "."}, Subcommand::Format, '.',
       RootFormula::Sound, false, {}},
      // Any printable ASCII character that no number text holds.
      {{"read", "--separator", "\\"}, Subcommand::Read, '\\', RootFormula::Sound, false, {}},
      {{"read", "--separator", "x"}, Subcommand::Read, 'x', RootFormula::Sound, false, {}},
      // File operands in order, mixed with options; "-" is standard input.
      {{"solve", "a.txt", "--values", "-", "b.txt"}, Subcommand::Solve, std::nullopt,
       RootFormula::Sound, true, Files{"a.txt", "-", "b.txt"}},
      {{"read", "extra"}, Subcommand::Read, std::nullopt, RootFormula::Sound, false, Files{"extra"}},
      // After "--" everything is a file, even what looks like an option.
      {{"format", "--", "--help", "-x", "--", "-"}, Subcommand::Format, std::nullopt,
       RootFormula::Sound, false, Files{"--help", "-x", "--", "-"}},
      // After "--", "/?" is a file's name (on POSIX systems "?" in the root folder), and
      // only the whole argument "/?" asks for help.
      {{"read", "--", "/?", "/??", "?"}, Subcommand::Read, std::nullopt, RootFormula::Sound, false,
       Files{"/?", "/??", "?"}},
      {{"read", "/??", "?/"}, Subcommand::Read, std::nullopt, RootFormula::Sound, false, Files{"/??", "?/"}},
      {{"solve", "--separator", ",", "--", "--values"}, Subcommand::Solve, ',', RootFormula::Sound,
       false, Files{"--values"}},
      // GNU forms: the value after "=", and long options shortened while unambiguous.
      {{"solve", "--separator=,"}, Subcommand::Solve, ',', RootFormula::Sound, false, {}},
      {{"read", "--separator=="}, Subcommand::Read, '=', RootFormula::Sound, false, {}},
      {{"read", "--sep", ";"}, Subcommand::Read, ';', RootFormula::Sound, false, {}},
      {{"format", "--s=,"}, Subcommand::Format, ',', RootFormula::Sound, false, {}},
      {{"solve", "--val", "--n", "x"}, Subcommand::Solve, std::nullopt, RootFormula::Naive, true, Files{"x"}},
      {{"solve", "--values", "--naive-roots", "--sep=.", "--", "--sep=,"}, Subcommand::Solve, '.',
       RootFormula::Naive, true, Files{"--sep=,"}},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.request, Request::Run) << ::testing::PrintToString(c.arguments) << ": " << parsed.error;
    EXPECT_EQ(parsed.options.subcommand, c.subcommand);
    EXPECT_EQ(parsed.options.separator, c.separator);
    EXPECT_EQ(parsed.options.solve.formula, c.formula);
    EXPECT_EQ(parsed.options.solve.withValues, c.withValues);
    EXPECT_EQ(parsed.options.files, c.files) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CliArguments, HelpAndVersion) {
  const struct {
    std::vector<std::string_view> arguments;
    Request request;
  } cases[] = {
      {{"--help"}, Request::Help},
      {{"-h"}, Request::Help},
      {{"--help", "--bogus"}, Request::Help},
      {{"solve", "--help"}, Request::Help},
      {{"read", "file", "-h"}, Request::Help},
      {{"/?"}, Request::Help},  // as Windows programs take it
      {{"solve", "a.txt", "/?"}, Request::Help},
      {{"/?", "--bogus"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"format", "--version"}, Request::Version},
      {{"--he"}, Request::Help},
      {{"--v"}, Request::Version},
      {{"read", "--v"}, Request::Version},  // read has no --values
      {{"solve", "--vers"}, Request::Version},
      {{"solve", "--h"}, Request::Help},
      // What stands before them is read first.
      {{"solve", "--bogus", "--help"}, Request::UsageError},
      {{"-x", "--help"}, Request::UsageError},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.arguments).request, c.request) << ::testing::PrintToString(c.arguments);
}

TEST(CliArguments, UsageErrors) {
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"Solve"},
      {"--values", "solve"},
      {"-"},
      {"solve", "-x"},
      {"solve", "--separator="},
      {"solve", "--separator=,,"},
      {"solve", "--v"},                 // --values or --version
      {"solve", "--values=1"},          // takes no value
      {"solve", "--help=x"},
      {"--vers=1"},
      {"--sep=,", "solve"},             // options follow the subcommand
      {"read", "--val"},
      {"solve", "--=x"},
      {"solve", "---separator", ","},
      {"solve", "--separatorx", ","},
      {"read", "--values"},          // solve's options belong to solve alone
      {"format", "--naive-roots"},
      {"solve", "--separator"},
      {"solve", "--separator", ""},
      {"solve", "--separator", ",,"},
      {"solve", "--separator", "\xc3\xa4"},  // one character, two bytes
      {"solve", "--separator", "\t"},        // would split the output's fields
      {"solve", "--separator", "\n"},        // would split the output's lines
      {"solve", "--separator", "\x7f"},
      // Characters of the number syntax would make numbers ambiguous.
      {"solve", "--separator", "0"},
      {"solve", "--separator", "9"},
      {"read", "--separator", "+"},
      {"read", "--separator", "-"},
      {"format", "--separator", "E"},
      {"format", "--separator", "e"},
      {"solve", "--separator", " "},
  };
  for (const auto& arguments : cases) {
    const ParsedArguments parsed = Parse(arguments);
    EXPECT_EQ(parsed.request, Request::UsageError) << ::testing::PrintToString(arguments);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(arguments);
  }
}

TEST(CliArguments, UsageErrorNamesTheOffendingArgument) {
  EXPECT_NE(Parse({"solve", "--vlaues"}).error.find("--vlaues"), std::string::npos);
  EXPECT_NE(Parse({"sovle"}).error.find("sovle"), std::string::npos);
  // Echoed escaped, so that the report stays on its line.
  EXPECT_EQ(Parse({"solve", "--a\nb"}).error, "unbekannte Option: --a\\nb");
  EXPECT_EQ(Parse({"solve", "--v"}).error, "mehrdeutige Option: --v");
  EXPECT_EQ(Parse({"solve", "--values=1"}).error, "Option ohne Argument: --values=1");
  EXPECT_EQ(Parse({"read", "--sep"}).error, "--separator braucht ein Zeichen");
}

}  // namespace
}  // namespace velmor::cli
