#include "tools/cli_arguments.h"

#include "core/utf8.h"
#include "tools/cli_texts.h"
#include "tools/escape.h"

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
  if (!argument.empty()) {
    parsed.error.append(": ");
    AppendEscaped(utf8::Sanitize(argument), parsed.error);
  }
  return parsed;
}

ParsedArguments Answer(Request request) {
  ParsedArguments parsed;
  parsed.request = request;
  return parsed;
}

// --help, -h and --version, taken before and after the subcommand.
std::optional<Request> InformationRequest(std::string_view argument) {
  if (argument == "--help" || argument == "-h") return Request::Help;
  if (argument == "--version") return Request::Version;
  return std::nullopt;
}

bool IsPrintableAscii(char ch) { return ch >= 0x20 && ch <= 0x7E; }

// Characters of the number syntax itself: as a decimal symbol they would make texts such as
// "2,5" (written "205" with "0") or "1E5" ambiguous.
bool BelongsToNumbers(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'E' || ch == 'e' ||
         ch == ' ';
}

std::optional<Subcommand> FindSubcommand(std::string_view name) {
  for (const SubcommandName& entry : kSubcommands)
    if (name == entry.name) return entry.subcommand;
  return std::nullopt;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return UsageError(texts::kMissingSubcommand);
  if (const auto request = InformationRequest(arguments[0])) return Answer(*request);

  const std::optional<Subcommand> subcommand = FindSubcommand(arguments[0]);
  if (!subcommand) return UsageError(texts::kUnknownSubcommand, arguments[0]);

  ParsedArguments parsed = Answer(Request::Run);
  CliOptions& options = parsed.options;
  options.subcommand = *subcommand;
  const bool solve = options.subcommand == Subcommand::Solve;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      options.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (const auto request = InformationRequest(argument)) {
      return Answer(*request);
    } else if (argument == "--separator") {
      if (++i == arguments.size()) return UsageError(texts::kMissingSeparator);
      const std::string_view symbol = arguments[i];
      if (symbol.size() != 1 || !IsPrintableAscii(symbol[0]))
        return UsageError(texts::kBadSeparator);
      if (BelongsToNumbers(symbol[0])) return UsageError(texts::kAmbiguousSeparator);
      options.separator = symbol[0];
    } else if (solve && argument == "--naive-roots") {
      options.solve.formula = RootFormula::Naive;
    } else if (solve && argument == "--values") {
      options.solve.withValues = true;
    } else {
      return UsageError(texts::kUnknownOption, argument);
    }
  }
  return parsed;
}

}  // namespace velmor::cli
