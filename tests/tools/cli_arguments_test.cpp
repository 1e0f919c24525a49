// The command line of velmor-cli: what is accepted, and what is a usage error.
#include "tools/cli_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor::cli {
namespace {

ParsedArguments Parse(std::vector<std::string_view> arguments) { return ParseArguments(arguments); }

TEST(CliArguments, AcceptedCommandLines) {
  const struct {
    std::vector<std::string_view> arguments;
    Subcommand subcommand;
    std::optional<char> separator;
    RootFormula formula;
    bool withValues;
  } cases[] = {
      {{"solve"}, Subcommand::Solve, std::nullopt, RootFormula::Sound, false},
      {{"solve", "--naive-roots"}, Subcommand::Solve, std::nullopt, RootFormula::Naive, false},
      {{"solve", "--values", "--separator", ",", "--naive-roots"}, Subcommand::Solve, ',',
       RootFormula::Naive, true},
      {{"read", "--separator", "."}, Subcommand::Read, '.', RootFormula::Sound, false},
      {{"format"}, Subcommand::Format, std::nullopt, RootFormula::Sound, false},
      // The last --separator counts.
      {{"format", "--separator", ",", "--separator", "."}, Subcommand::Format, '.',
       RootFormula::Sound, false},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.arguments);
    ASSERT_TRUE(parsed.options) << ::testing::PrintToString(c.arguments) << ": " << parsed.error;
    EXPECT_EQ(parsed.options->subcommand, c.subcommand);
    EXPECT_EQ(parsed.options->separator, c.separator);
    EXPECT_EQ(parsed.options->solve.formula, c.formula);
    EXPECT_EQ(parsed.options->solve.withValues, c.withValues);
  }
}

TEST(CliArguments, UsageErrors) {
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"Solve"},
      {"--values", "solve"},
      {"solve", "extra"},
      {"solve", "-x"},
      {"solve", "--separator=,"},
      {"read", "--values"},          // solve's options belong to solve alone
      {"format", "--naive-roots"},
      {"solve", "--separator"},
      {"solve", "--separator", ""},
      {"solve", "--separator", ",,"},
      {"solve", "--separator", "\xc3\xa4"},  // one character, two bytes
      {"solve", "--separator", "\t"},        // would split the output's fields
      {"solve", "--separator", "\n"},        // would split the output's lines
      {"solve", "--separator", "\x7f"},
  };
  for (const auto& arguments : cases) {
    const ParsedArguments parsed = Parse(arguments);
    EXPECT_FALSE(parsed.options) << ::testing::PrintToString(arguments);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(arguments);
  }
}

TEST(CliArguments, UsageErrorNamesTheOffendingArgument) {
  EXPECT_NE(Parse({"solve", "--vlaues"}).error.find("--vlaues"), std::string::npos);
  EXPECT_NE(Parse({"sovle"}).error.find("sovle"), std::string::npos);
}

}  // namespace
}  // namespace velmor::cli
