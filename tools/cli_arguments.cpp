#include "tools/cli_arguments.h"

#include "tools/cli_texts.h"

namespace velmor::cli {
namespace {

struct SubcommandName {
  std::string_view name;
  Subcommand subcommand;
};
constexpr SubcommandName kSubcommands[] = {
    {"solve", Subcommand::Solve},
    {"read", Subcommand::Read},
    {"format", Subcommand::Format},
};

ParsedArguments UsageError(std::string_view reason, std::string_view argument = {}) {
  ParsedArguments parsed;
  parsed.error = reason;
  if (!argument.empty()) parsed.error.append(": ").append(argument);
  return parsed;
}

bool IsPrintableAscii(char ch) { return ch >= 0x20 && ch <= 0x7E; }

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return UsageError(texts::kMissingSubcommand);

  CliOptions options;
  bool known = false;
  for (const SubcommandName& entry : kSubcommands) {
    if (arguments[0] == entry.name) {
      options.subcommand = entry.subcommand;
      known = true;
    }
  }
  if (!known) return UsageError(texts::kUnknownSubcommand, arguments[0]);

  const bool solve = options.subcommand == Subcommand::Solve;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--separator") {
      if (++i == arguments.size()) return UsageError(texts::kMissingSeparator);
      const std::string_view symbol = arguments[i];
      if (symbol.size() != 1 || !IsPrintableAscii(symbol[0]))
        return UsageError(texts::kBadSeparator);
      options.separator = symbol[0];
    } else if (solve && argument == "--naive-roots") {
      options.solve.formula = RootFormula::Naive;
    } else if (solve && argument == "--values") {
      options.solve.withValues = true;
    } else {
      return UsageError(texts::kUnknownOption, argument);
    }
  }

  ParsedArguments parsed;
  parsed.options = options;
  return parsed;
}

}  // namespace velmor::cli
