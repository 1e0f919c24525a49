// The command line of velmor-cli:
//   velmor-cli solve  [--separator C] [--naive-roots] [--values]
//   velmor-cli read   [--separator C]
//   velmor-cli format [--separator C]
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/cli_lines.h"

namespace velmor::cli {

enum class Subcommand { Solve, Read, Format };

struct CliOptions {
  Subcommand subcommand = Subcommand::Solve;
  // The decimal symbol chosen with --separator; without it the user's locale decides.
  std::optional<char> separator;
  SolveOptions solve;  // solve only
};

// Either the options, or the reason for a usage error (a short German text).
struct ParsedArguments {
  std::optional<CliOptions> options;
  std::string error;
};

// `arguments` are those after the program name. The separator must be one printable ASCII
// character: a control character such as "\n" or TAB would break the output's lines and
// fields, and a byte of a multi-byte character is no character of a UTF-8 text.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

}  // namespace velmor::cli
