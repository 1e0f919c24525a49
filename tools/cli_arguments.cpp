// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli_arguments.h"

#include "core/utf8.h"
#include "core/texts.h"
#include "tools/escape.h"

namespace velmor::cli {
namespace {

// Turns the command-line arguments into a request to run, to show help or the version, or into an
// error text. ParseArguments settles the first argument by itself, as a help or version option or
// a subcommand, then walks the rest from left to right and fills in the options of one result.
// Long options pass through MatchLongOption, which searches the option table within a scope set by
// the subcommand. The first help, version or error ends the walk with a fresh result, so the
// options and files gathered until then are dropped.
struct SubcommandName {
  std::string_view name;
  Subcommand subcommand;
};
constexpr SubcommandName kSubcommands[] = {
    {"solve", Subcommand::Solve},
    {"read", Subcommand::Read},
    {"format", Subcommand::Format},
};

// The argument is sanitized before it is escaped, and an empty one adds nothing: an empty first
// argument gives the bare reason without ": ".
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

enum class Option { Separator, NaiveRoots, Values, Help, Version };

struct LongOption {
  std::string_view name;  // without "--"
  Option option;
  // Hides the entry from the other subcommands, so "read --values" is an unknown option there.
  bool solveOnly;
};
constexpr LongOption kLongOptions[] = {
    {"separator", Option::Separator, false},
    {"naive-roots", Option::NaiveRoots, true},
    {"values", Option::Values, true},
    {"help", Option::Help, false},
    {"version", Option::Version, false},
};

// A long option as GNU tools take it: "--name" or "--name=value", where the name may be
// shortened to any prefix that only one of the options in `scope` begins with (the full name
// of one wins over longer ones it begins). Before the subcommand only --help and --version
// are in scope; after it, the subcommand's options.
struct LongOptionMatch {
  std::optional<Option> option;  // none: `error` says why
  std::string_view error;
  std::optional<std::string_view> value;  // what follows "="
};

enum class Scope { BeforeSubcommand, Solve, OtherSubcommand };

bool InScope(const LongOption& entry, Scope scope) {
  if (scope == Scope::BeforeSubcommand) return entry.option == Option::Help || entry.option == Option::Version;
  return !entry.solveOnly || scope == Scope::Solve;
}

// Requires an argument that passed IsLongOption, as the first two characters are cut off
// unchecked. The value is a view into the argument.
LongOptionMatch MatchLongOption(std::string_view argument, Scope scope) {
  LongOptionMatch match;
  std::string_view name = argument.substr(2);
  // Split at the first "=", so "--separator==" has the value "=", and "--separator=" has an empty
  // value, which still counts as given.
  if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
    match.value = name.substr(equals + 1);
    name = name.substr(0, equals);
  }
  const LongOption* found = nullptr;
  bool ambiguous = false;
  for (const LongOption& entry : kLongOptions) {
    // Entries out of scope cannot make a prefix ambiguous: "--v" means --version after "read", but
    // could also be --values after "solve". The empty name of "--=x" would be a prefix of every
    // entry, so it is ruled out here.
    if (!InScope(entry, scope) || name.empty() || !entry.name.starts_with(name)) continue;
    if (entry.name == name) {  // an exact name is never ambiguous
      found = &entry;
      ambiguous = false;
      break;
    }
    // Stays true from the second match on, since `found` is never reset; the search goes on
    // because an exact name may still follow.
    ambiguous = found != nullptr;
    found = &entry;
  }
  if (!found) {
    match.error = texts::kUnknownOption;
  } else if (ambiguous) {
    match.error = texts::kAmbiguousOption;
  } else if (match.value && found->option != Option::Separator) {
    match.error = texts::kOptionTakesNoArgument;
  } else {
    match.option = found->option;
  }
  return match;
}

// "-h", or "/?" as Windows programs take it (no name of a file on Windows, and on POSIX
// systems "-- /?" still names the file "?" in the root folder).
bool IsShortHelp(std::string_view argument) { return argument == "-h" || argument == "/?"; }

// A bare "--" is excluded: it ends the options, or as first argument is looked up as a subcommand.
bool IsLongOption(std::string_view argument) { return argument.size() > 2 && argument.starts_with("--"); }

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
  const std::string_view first = arguments[0];
  if (IsShortHelp(first)) return Answer(Request::Help);
  if (IsLongOption(first)) {
    const LongOptionMatch match = MatchLongOption(first, Scope::BeforeSubcommand);
    if (!match.option) return UsageError(match.error, first);
    return Answer(*match.option == Option::Help ? Request::Help : Request::Version);
  }

  const std::optional<Subcommand> subcommand = FindSubcommand(first);
  if (!subcommand) return UsageError(texts::kUnknownSubcommand, first);

  ParsedArguments parsed = Answer(Request::Run);
  CliOptions& options = parsed.options;
  options.subcommand = *subcommand;
  const Scope scope = options.subcommand == Subcommand::Solve ? Scope::Solve : Scope::OtherSubcommand;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool isOption = !optionsEnded && ((argument.size() > 1 && argument[0] == '-') || argument == "/?");
    if (!isOption) {
      options.files.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (IsShortHelp(argument)) return Answer(Request::Help);
    if (!IsLongOption(argument)) return UsageError(texts::kUnknownOption, argument);
    const LongOptionMatch match = MatchLongOption(argument, scope);
    if (!match.option) return UsageError(match.error, argument);
    switch (*match.option) {
      case Option::Help: return Answer(Request::Help);
      case Option::Version: return Answer(Request::Version);
      case Option::NaiveRoots: options.solve.formula = RootFormula::Naive; break;
      case Option::Values: options.solve.withValues = true; break;
      case Option::Separator: {
        std::string_view symbol;
        if (match.value) {
          symbol = *match.value;
        } else {
          if (++i == arguments.size()) return UsageError(texts::kMissingSeparator);
          symbol = arguments[i];
        }
        if (symbol.size() != 1 || !IsPrintableAscii(symbol[0])) return UsageError(texts::kBadSeparator);
        if (BelongsToNumbers(symbol[0])) return UsageError(texts::kAmbiguousSeparator);
        options.separator = symbol[0];
        break;
      }
    }
  }
  return parsed;
}

}  // namespace velmor::cli
